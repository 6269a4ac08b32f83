# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# cmake -DFORM=Name.ui -DOUTPUT=NameForm.cpp -P EmbedForm.cmake
# Writes the form file's bytes into a C++ source as `const TFormDescription
# NameForm`, which TForm::Load reads when the form is created.
get_filename_component(name ${FORM} NAME_WE)
get_filename_component(fileName ${FORM} NAME)
file(READ ${FORM} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made by rendite_add_form from ${fileName}: the form file as it stands.
#include \"vcl/TForm.h\"

namespace {

const unsigned char kFormFile[] = {
    ${bytes}
};

} // namespace

extern const TFormDescription ${name}Form{
    \"${fileName}\", std::string_view(reinterpret_cast<const char*>(kFormFile), sizeof kFormFile)};
")
