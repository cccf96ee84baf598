/*
 * Gives the single shared BackEndLog, resets it to the defaults in its declaration, and counts
 * recorded calls that match exactly.
 */
#include "BackEndLog.h"

#include <algorithm>

BackEndLog& BackEndLog::Instance()
{
    static BackEndLog log;
    return log;
}

void BackEndLog::Reset() { *this = BackEndLog(); }

int BackEndLog::Count(const std::string& call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}
