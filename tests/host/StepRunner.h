#pragma once

#include "tests/host/CheckReport.h"

#include <functional>

namespace bf::host
{

/** The count of passed and failed steps of a command. */
struct Tally
{
    int passed = 0;
    int failed = 0;
};

/** Runs one step of a command, prints its result line with its failures and notes, and counts
    it. A JUCE assertion printed meanwhile (by the plug-in or the hosting code) fails the step. */
void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally);

} // namespace bf::host
