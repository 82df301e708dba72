/*
 * Splits the extra keys into two sets, characters and scan codes.
 */
#include "shell/extra_keys.h"

namespace velk {

KeySet ExtraKeyChars() { return MakeKeySet({extrakey::CtrlE}); }

KeySet ExtraKeyScans() { return MakeKeySet({extrakey::AltBackspace, extrakey::AltL, extrakey::AltM}); }

}  // namespace velk
