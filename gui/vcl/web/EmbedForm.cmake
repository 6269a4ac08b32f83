# cmake -DFORM=Name.ui -DOUTPUT=NameForm.cpp -P EmbedForm.cmake
# Writes the form file's text into a C++ source as `const TFormDescription
# NameForm`, which the web backend reads when the form is created.
get_filename_component(name ${FORM} NAME_WE)
get_filename_component(fileName ${FORM} NAME)
file(READ ${FORM} text)
if(text MATCHES "\\)ui\"")
    message(FATAL_ERROR "${FORM} holds the raw string's delimiter )ui\"")
endif()
file(WRITE ${OUTPUT} "// Made by rendite_add_form from ${fileName}: the form file as it stands.
#include \"vcl/web/Impl.h\"

extern const TFormDescription ${name}Form{\"${fileName}\", R\"ui(${text})ui\"};
")
