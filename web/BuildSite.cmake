# SPDX-License-Identifier: GPL-3.0-or-later
# Runs after the site's files are copied (cmake -P, with SITE and SOURCE
# set): puts the stylesheet and the scripts inside the served index.html,
# names the service worker's cache after the build, and writes
# labyrinth.html beside the site, the page in one file: stylesheet, scripts,
# icon and engine inside, so it works opened from a file with no network.

set(page_files index.html labyrinth.css labyrinth.js maze-module.js texts.js labyrinth.svg
    manifest.webmanifest labyrinth.wasm styles.js styled-module.js labyrinth-styles.wasm)

# Base64 of the bytes a hex string spells (for the CSP's hashes).
function(hex_to_base64 hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(result "")
    set(i 0)
    while(i LESS length)
        math(EXPR left "${length} - ${i}")
        if(left GREATER_EQUAL 6)
            string(SUBSTRING "${hex}" ${i} 6 group)
            set(pad "")
        elseif(left EQUAL 4)
            string(SUBSTRING "${hex}" ${i} 4 group)
            string(APPEND group "00")
            set(pad "=")
        else()
            string(SUBSTRING "${hex}" ${i} 2 group)
            string(APPEND group "0000")
            set(pad "==")
        endif()
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 char)
            string(APPEND result "${char}")
        endforeach()
        if(pad)
            string(LENGTH "${result}" n)
            string(LENGTH "${pad}" p)
            math(EXPR n "${n} - ${p}")
            string(SUBSTRING "${result}" 0 ${n} result)
            string(APPEND result "${pad}")
        endif()
        math(EXPR i "${i} + 6")
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(csp_hash text out)
    string(SHA256 hex "${text}")
    hex_to_base64(${hex} base64)
    set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

file(READ ${SITE}/index.html page)
file(READ ${SITE}/labyrinth.css style)
file(READ ${SITE}/maze-module.js module)
file(READ ${SITE}/texts.js texts)
file(READ ${SITE}/labyrinth.js script)

# One module of the three: their imports resolved by putting them together.
set(code "${module}\n${texts}\n${script}")
string(REGEX REPLACE "\nimport [^\n]*" "" code "\n${code}")
string(REPLACE "\nexport " "\n" code "${code}")
if(code MATCHES "\n(import|export) ")
    message(FATAL_ERROR "index.html: an import or export left in the scripts")
endif()
csp_hash("${code}" script_hash)
csp_hash("${style}" style_hash)
if(NOT page MATCHES "<script>([^<]*)</script>")
    message(FATAL_ERROR "index.html: the engine's early compile is missing")
endif()
csp_hash("${CMAKE_MATCH_1}" early_hash)

# The served page carries its stylesheet and its scripts inside, allowed by
# their hashes: the first maze waits for no further request but the engine,
# which the head's inline script fetches and compiles.
string(REPLACE "script-src 'self'" "script-src 'self' ${early_hash} ${script_hash}" page "${page}")
string(REPLACE "style-src 'self'" "style-src ${style_hash}" page "${page}")
string(REGEX REPLACE "<link rel=\"modulepreload\"[^>]*>\n" "" page "${page}")
string(REPLACE "<link rel=\"stylesheet\" href=\"labyrinth.css\">" "<style>${style}</style>" page "${page}")
string(REPLACE "<script type=\"module\" src=\"labyrinth.js\"></script>" "<script type=\"module\">${code}</script>" page "${page}")
if(page MATCHES "(src|href)=\"(labyrinth|maze-module|texts)\\.(js|css)\"")
    message(FATAL_ERROR "index.html: still refers to ${CMAKE_MATCH_0}")
endif()
file(WRITE ${SITE}/index.html "${page}")

# The build's version: a digest of everything the site serves.
set(everything "")
foreach(name IN LISTS page_files)
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND everything "${digest}")
endforeach()
string(SHA256 version "${everything}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${SOURCE}/sw.js worker)
string(REPLACE "@LABYRINTH_SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)

# The single file: the served page with the engine and the icon inside too,
# no manifest, no service worker, nothing fetched.
execute_process(COMMAND base64 -w 0 ${SITE}/labyrinth.wasm OUTPUT_VARIABLE engine COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND base64 -w 0 ${SITE}/labyrinth.svg OUTPUT_VARIABLE icon COMMAND_ERROR_IS_FATAL ANY)
set(csp "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; img-src data: blob:")
string(REGEX REPLACE "content=\"default-src[^\"]*\"" "content=\"${csp}\"" page "${page}")
string(REPLACE "<link rel=\"icon\" href=\"labyrinth.svg\"" "<link rel=\"icon\" href=\"data:image/svg+xml;base64,${icon}\"" page "${page}")
string(REGEX REPLACE "<link rel=\"manifest\"[^>]*>\n" "" page "${page}")
string(REGEX REPLACE "<!-- The engine downloads[^\n]*\n<script>[^<]*</script>\n" "" page "${page}")
string(REPLACE "<script type=\"module\">"
    "<script type=\"application/octet-stream\" id=\"labyrinth-wasm\">${engine}</script>\n<script type=\"module\">"
    page "${page}")
if(page MATCHES "(src|href)=\"[a-z-]+\\.(js|css|wasm|webmanifest)\"")
    message(FATAL_ERROR "labyrinth.html: still refers to ${CMAKE_MATCH_0}")
endif()
get_filename_component(out_dir ${SITE} DIRECTORY)
file(WRITE ${out_dir}/labyrinth.html.new "${page}")
file(COPY_FILE ${out_dir}/labyrinth.html.new ${out_dir}/labyrinth.html ONLY_IF_DIFFERENT)
file(REMOVE ${out_dir}/labyrinth.html.new)
