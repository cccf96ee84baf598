// The key number of each Windows virtual-key code, for the input services
// that learn of keys through window messages.
#pragma once

namespace Vantor {

// 0 for a code without a key number and for codes outside 0 to 239.
int WindowsKeyToKeyNumber(int windowsCode);

}  // namespace Vantor
