/*
 * Returns the single process-wide DebugSettings, built on first use.
 */
#include "Common/settings/DebugSettings.h"

DebugSettings& DebugSettings::Instance()
{
    static DebugSettings settings;
    return settings;
}
