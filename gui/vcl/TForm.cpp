// The parts of TForm that are the same for every backend: binding the
// published fields and the handlers by name, and the scaling rule.
#include "vcl/TForm.h"

#include <cmath>

#include "vcl/TApplication.h"

namespace {

// The stored outer size includes the frame of the system the form was
// designed on: a 4-pixel sizeable border on each side and a 19-pixel caption.
constexpr int kStoredFrameWidth = 2 * 4;
constexpr int kStoredFrameHeight = 2 * 4 + 19;

// `value` × numerator / denominator, rounded to the nearest integer.
int MulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

TForm::Impl& TForm::Backend() const
{
    return *impl_;
}

TBounds TForm::ScaledBounds(const TBounds& bounds, int textHeight, int storedTextHeight)
{
    const int left = MulDiv(bounds.Left, textHeight, storedTextHeight);
    const int top = MulDiv(bounds.Top, textHeight, storedTextHeight);
    const int right = MulDiv(bounds.Left + bounds.Width, textHeight, storedTextHeight);
    const int bottom = MulDiv(bounds.Top + bounds.Height, textHeight, storedTextHeight);
    return {left, top, right - left, bottom - top};
}

TBounds TForm::StoredClientBounds(int outerWidth, int outerHeight)
{
    return {0, 0, outerWidth - kStoredFrameWidth, outerHeight - kStoredFrameHeight};
}

void TForm::Adopt(std::unique_ptr<TControl> control)
{
    const auto field = published_.find(control->Name());
    if (field != published_.end()) {
        if (!field->second.Bind(*control))
            TApplication::Halt("form " + ClassName() + ": the field " + control->Name() +
                               " is published with another class than the description's");
        field->second.Bound = true;
    }
    controls_.push_back(std::move(control));
}

TNotifyEvent TForm::HandlerFor(const std::string& controlName, const std::string& event,
                               const std::string& handlerName) const
{
    const auto handler = handlers_.find(handlerName);
    if (handler == handlers_.end())
        TApplication::Halt("form " + ClassName() + ": " + controlName + "." + event + " names " + handlerName +
                           ", which no handler of the form answers to");
    return handler->second;
}

void TForm::CheckPublished() const
{
    for (const auto& [name, field] : published_) {
        if (!field.Bound)
            TApplication::Halt("form " + ClassName() + ": the published field " + name +
                               " is not in its description");
    }
}

const std::vector<std::unique_ptr<TControl>>& TForm::Controls() const
{
    return controls_;
}

const std::string& TForm::ClassName() const
{
    return className_;
}

void TForm::SetClassName(std::string className)
{
    className_ = std::move(className);
}

void TForm::RegisterHandler(const std::string& name, TNotifyEvent handler)
{
    handlers_[name] = std::move(handler);
}

void TForm::PublishField(const std::string& name, Binder binder)
{
    published_[name] = Published{std::move(binder), false};
}
