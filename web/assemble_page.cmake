# Puts the page together as one file: every "@include NAME@" in index.html
# is replaced by the file NAME of this folder, or by the compiled module for
# "@include module@". Run by web/CMakeLists.txt with SOURCE_DIR, MODULE and
# OUTPUT set.
file(READ ${SOURCE_DIR}/index.html page)
string(REGEX MATCHALL "@include [a-z.-]+@" includes "${page}")
foreach(include IN LISTS includes)
    string(REGEX REPLACE "@include ([a-z.-]+)@" "\\1" name "${include}")
    if(name STREQUAL "module")
        file(READ ${MODULE} text)
    else()
        file(READ ${SOURCE_DIR}/${name} text)
    endif()
    # Inside a <script> or <style> element this would end it early.
    string(TOLOWER "${text}" lowered)
    string(FIND "${lowered}" "</script" script_end)
    string(FIND "${lowered}" "</style" style_end)
    if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1)
        message(FATAL_ERROR "${name} holds the end of an HTML element and cannot be put inside the page")
    endif()
    string(REPLACE "${include}" "${text}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
