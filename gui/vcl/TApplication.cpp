// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The parts of TApplication that are the same for every backend: the forms,
// the title, and the edge between an event handler and the toolkit.
#include "vcl/TApplication.h"

TApplication* TApplication::current_ = nullptr;

TApplication* TApplication::Current()
{
    return current_;
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

const std::string& TApplication::Title() const
{
    return title_;
}

void TApplication::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (current_ == nullptr)
            throw;
        current_->HandleException(error);
    } catch (...) {
        if (current_ == nullptr)
            throw;
        Halt("an event handler threw something that is not a std::exception");
    }
}

std::string TApplication::ErrorBoxText(const std::string& message)
{
    // In UTF-8 every byte of a non-ASCII character sorts after '.', as the
    // character itself does, so the last byte decides.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}
