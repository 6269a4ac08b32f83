// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace web {

// What the page tells screen readers of its own accord: a polite live
// region out of sight. Each announcement is a new region holding the text,
// so that the same text twice is news twice (Orca drops a text inserted
// into a region that equals the last it read; a region that comes and goes
// is a change of the document, after which it reads again). The visible
// result line is no live region: its text is there from the start and
// comes back when the error box closes, and neither is news.
void Announce(const std::string& text);

// An empty region in place of the last announcement, so that nothing is
// read again when the page comes back from behind the error box.
void ClearAnnouncement();

} // namespace web
