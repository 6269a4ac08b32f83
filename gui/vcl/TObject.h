// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

// The toolkit layer: the classes the window code speaks, after the classic
// Windows form toolkit. These headers are the whole interface; each backend
// (vcl/qt/, vcl/win32/, vcl/web/) implements what they declare and links with the
// plain C++ parts in vcl/*.cpp, which every backend shares. Text crosses the
// layer as UTF-8 in std::string.

// The root of the layer's classes, so that an event can name its sender.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event that carries nothing but its sender: the control it happened to.
using TNotifyEvent = std::function<void(TObject* sender)>;
