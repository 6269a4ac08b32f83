# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# rendite_add_form(TARGET FORM_FILE): FORM_FILE (Name.ui) into TARGET as
# `const TFormDescription NameForm`, its text embedded as it stands; every
# backend reads it with the layer's ReadStoredForm when the form is loaded.
function(rendite_add_form target formFile)
    get_filename_component(formPath ${formFile} ABSOLUTE)
    get_filename_component(name ${formFile} NAME_WE)
    set(embed ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedForm.cmake)
    # Per target, so that two targets may embed the same form file.
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms/${name}Form.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DFORM=${formPath} -DOUTPUT=${source} -P ${embed}
        DEPENDS ${formPath} ${embed}
        COMMENT "Embedding ${formFile}")
    target_sources(${target} PRIVATE ${source})
endfunction()
