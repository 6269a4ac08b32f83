// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

namespace vcl::qt {

// The program's own options, as Qt programs have them: -h/--help (and
// --help-all, with Qt's own options) and -v/--version. When the raw
// arguments ask for one of them, its text goes to standard output and the
// program ends with status 0; no display is needed for that. Before that,
// every argument must be the program's option or one of Qt's documented
// ones (with its value); anything else is reported as RejectOtherArguments
// reports it, display or not, and --version with it is an error too.
void AnswerInformationOptions(int argc, char** argv);

// After Qt has taken its own options (-platform, -style and the like) out
// of `arguments`: anything left besides the program's name is an error,
// reported in one line on stderr, and the program ends with status 2.
void RejectOtherArguments(const QStringList& arguments);

} // namespace vcl::qt
