/*
 * Gathers a check's failures and notes as string lists; expect passes the condition back so a
 * caller can stop early.
 */
#include "tests/host/CheckReport.h"

namespace bf::host
{

bool CheckReport::expect (bool condition, const juce::String& whatWentWrong)
{
    if (!condition)
        fail (whatWentWrong);

    return condition;
}

void CheckReport::fail (const juce::String& whatWentWrong) { failures.add (whatWentWrong); }

void CheckReport::note (const juce::String& text) { notes.add (text); }

} // namespace bf::host
