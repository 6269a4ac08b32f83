#include "extended/FloatEnvironment.h"

namespace rendite {

static_assert(kFaultFlags == (kInvalidFlag | kZeroDivideFlag | kOverflowFlag));
static_assert(kHardwareControlWord == 0x133F);

void ResetFloatEnvironment() noexcept
{
    // Callers hold no value on the x87 stack here: the ABI leaves it empty
    // across calls, so fninit discards nothing of theirs.
    const unsigned short word = kHardwareControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word));
}

unsigned short CurrentControlWord() noexcept
{
    unsigned short word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word & 0x1F3F; // without the reserved bits, which read as set on some FPUs
}

} // namespace rendite
