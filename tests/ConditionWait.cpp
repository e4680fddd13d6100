#include "tests/ConditionWait.h"

#include <juce_events/juce_events.h>

namespace bf::test
{

bool waitUntil (const std::function<bool()>& condition, int ceilingMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (ceilingMs);

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

} // namespace bf::test
