#include "vcl/TButton.h"

#include "vcl/TApplication.h"

void TButton::Click()
{
    if (OnClick)
        TApplication::RunHandler([this] { OnClick(this); });
}
