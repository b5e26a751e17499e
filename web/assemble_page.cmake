# Puts the page together as one file, from index.html:
#   @include NAME@   the file NAME of this folder, as it stands (page.css)
#   @modules@        an import map that gives each of MODULES, the page's
#                    JavaScript modules, as a data: address of its own text,
#                    so that they import one another by name with nothing
#                    fetched ("page/drawing.js")
#   @worker@         the compiled module's script followed by worker.js:
#                    the module of the explorer's thread
# Run by web/CMakeLists.txt with SOURCE_DIR, MODULE, MODULES (names parted
# by commas) and OUTPUT set.
cmake_minimum_required(VERSION 3.16)

# Text that goes inside a <script> or <style> element, which it must not end.
function(element_text name text result)
    string(TOLOWER "${text}" lowered)
    string(FIND "${lowered}" "</script" script_end)
    string(FIND "${lowered}" "</style" style_end)
    if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1)
        message(FATAL_ERROR "${name} holds the end of an HTML element and cannot be put inside the page")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE_DIR}/index.html page)

string(REGEX MATCHALL "@include [a-z.-]+@" includes "${page}")
foreach(include IN LISTS includes)
    string(REGEX REPLACE "@include ([a-z.-]+)@" "\\1" name "${include}")
    file(READ ${SOURCE_DIR}/${name} text)
    element_text(${name} "${text}" text)
    string(REPLACE "${include}" "${text}" page "${page}")
endforeach()

# Every byte percent-encoded: a data: address that holds any text as it is.
set(entries "")
string(REPLACE "," ";" modules "${MODULES}")
foreach(name IN LISTS modules)
    file(READ ${SOURCE_DIR}/${name} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "%\\1" encoded "${hex}")
    if(NOT entries STREQUAL "")
        string(APPEND entries ",\n")
    endif()
    # Built with string(APPEND): a list would split the address at its ";".
    string(APPEND entries "\"page/${name}\": \"data:text/javascript;charset=utf-8,${encoded}\"")
endforeach()
string(REPLACE "@modules@" "{\"imports\": {\n${entries}\n}}" page "${page}")

file(READ ${MODULE} module_text)
file(READ ${SOURCE_DIR}/worker.js worker_text)
element_text("the compiled module and worker.js" "${module_text}\n${worker_text}" worker)
string(REPLACE "@worker@" "${worker}" page "${page}")

file(WRITE ${OUTPUT} "${page}")
