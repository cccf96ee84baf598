// Whether the user may administer the machine.
#pragma once

// True on the Windows 9x platform, and otherwise when the process token's
// groups hold the built-in Administrators group.
bool IsUserAdmin();
