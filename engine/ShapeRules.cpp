// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeRules.h"

#include "NamedValues.h"

std::string TShapeRules::LayoutRefusal(std::int32_t /*Rows*/, std::int32_t /*Cols*/) const
{
    // Shapes that do not override this accept every size.
    return {};
}

std::string_view ShapeName(TShape Shape)
{
    // Empty for a value not in the table.
    return NameIn(ShapeNames, &TShapeName::Shape, Shape);
}

std::optional<TShape> ShapeByName(std::string_view Name)
{
    return ValueIn(ShapeNames, &TShapeName::Shape, Name);
}

const TShapeRules& ShapeRulesOf(TShape Shape)
{
    for (const TShapeName& entry : ShapeNames)
        if (entry.Shape == Shape)
            return entry.Rules();
    // A reference has to be returned, so a value missing from the table gets the square's rules.
    return SquareRules();
}
