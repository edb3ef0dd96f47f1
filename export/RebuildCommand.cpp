// SPDX-License-Identifier: GPL-3.0-or-later
#include "RebuildCommand.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Turns a maze request into one ordered list of options and renders that list three ways: as
// separate argument words, as a shell command line and as the name=value pairs of an address.
// RebuildOptions alone decides what is included, so the three forms cannot disagree about it. An
// empty Value marks a switch, and each renderer treats that case in its own way.
struct TRebuildOption {
    std::string_view Name; // without its dashes
    std::string Value;     // empty: a switch
};

// The one list every form is made of.
std::vector<TRebuildOption> RebuildOptions(const TRebuildRequest& Request)
{
    std::vector<TRebuildOption> options;
    auto add = [&options](std::string_view Name, std::string Value) { options.push_back({Name, std::move(Value)}); };
    auto cell = [](TCell Cell) {
        std::string text = std::to_string(Cell.Row);
        text += ',';
        text += std::to_string(Cell.Col);
        return text;
    };
    add("seed", std::to_string(Request.Seed));
    // With the size taken from the mask, neither rows nor cols is written; otherwise cols appears
    // only for shapes that have columns.
    if (!Request.SizeFromMask) {
        add("rows", std::to_string(Request.Rows));
        if (ShapeRulesOf(Request.Shape).HasColumns())
            add("cols", std::to_string(Request.Cols));
    }
    if (Request.Shape != TShape::Square)
        add("shape", std::string(ShapeName(Request.Shape)));
    if (Request.Algorithm != TAlgorithm::Classic)
        add("algorithm", std::string(AlgorithmName(Request.Algorithm)));
    // The mix is written for the growing tree alone, and only when it differs from the default.
    if (Request.Algorithm == TAlgorithm::GrowingTree && Request.Mix != DefaultMix)
        add("mix", std::to_string(Request.Mix));
    if (Request.Braid > 0)
        add("braid", std::to_string(Request.Braid));
    if (Request.Levels > 1)
        add("levels", std::to_string(Request.Levels));
    if (Request.Weave > 0)
        add("weave", std::to_string(Request.Weave));
    // The emptiness test matters beyond brevity: an empty path added here would be rendered as a
    // switch.
    if (!Request.MaskPath.empty())
        add("mask", Request.MaskPath);
    if (!Request.MaskName.empty())
        add("mask-name", Request.MaskName);
    if (Request.MaskStretch)
        add("mask-stretch", {});
    // Presence is tested, not the value, so a start at 0,0 is still written.
    if (Request.Start)
        add("start", cell(*Request.Start));
    if (Request.Goal)
        add("goal", cell(*Request.Goal));
    if (Request.Tile)
        add("tile", std::to_string(*Request.Tile));
    if (Request.Solve)
        add("solve", {});
    if (Request.Distances)
        add("distances", {});
    return options;
}

// An empty word is not plain, so ShellWord writes it as '' and it stays an argument. The unsigned
// char parameter keeps bytes above 127 from reaching isalnum as negative numbers, which is
// undefined.
bool Plain(std::string_view Word, std::string_view Marks)
{
    return !Word.empty() && std::all_of(Word.begin(), Word.end(), [Marks](unsigned char c) {
        return std::isalnum(c) || Marks.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

std::string ShellWord(const std::string& Word)
{
    if (Plain(Word, "._/-+,="))
        return Word;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (const char c : Word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string AddressValue(std::string_view Value)
{
    std::string encoded;
    for (const char c : Value) {
        if (Plain(std::string_view(&c, 1), "-._~,/:")) {
            encoded += c;
            continue;
        }
        constexpr std::string_view Hex = "0123456789ABCDEF";
        // Unsigned, so that the shift gives an index from 0 to 15 for every byte: a space, 32,
        // gives 2 and 0, hence %20.
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += Hex[byte >> 4];
        encoded += Hex[byte & 15u];
    }
    return encoded;
}

} // namespace

std::vector<std::string> RebuildArguments(const TRebuildRequest& Request)
{
    std::vector<std::string> words;
    // The list is a temporary that lives as long as the loop, so its values can be moved out.
    for (TRebuildOption& option : RebuildOptions(Request)) {
        std::string name = "--";
        name += option.Name;
        words.push_back(std::move(name));
        // A switch adds its name alone; other options add name and value as two words.
        if (!option.Value.empty())
            words.push_back(std::move(option.Value));
    }
    return words;
}

std::string RebuildCommand(const TRebuildRequest& Request)
{
    std::string command = "labyrinth-cli";
    for (const std::string& word : RebuildArguments(Request)) {
        command += ' ';
        command += ShellWord(word);
    }
    return command;
}

std::string RebuildAddress(const TRebuildRequest& Request)
{
    std::string address;
    for (const TRebuildOption& option : RebuildOptions(Request)) {
        if (!address.empty())
            address += '&';
        address += option.Name;
        address += '=';
        // A switch needs a value in an address, so it becomes 1, as in
        // seed=7&rows=20&cols=30&solve=1.
        address += option.Value.empty() ? "1" : AddressValue(option.Value);
    }
    return address;
}
