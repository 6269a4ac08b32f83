#include "vcl/TControl.h"

const std::string& TControl::Name() const
{
    return name_;
}

TControl::Impl& TControl::Backend() const
{
    return *impl_;
}
