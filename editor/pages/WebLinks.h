#pragma once

#include <juce_core/juce_core.h>

namespace bf
{
/** The web addresses that the about and contact pages open, and the site's domain that the
    about page's first button names. An empty address leaves its button without effect. */
struct WebLinks
{
    juce::String siteDomain;
    juce::String site;
    juce::String videos;
    juce::String manual;
    juce::String feedbackForm;
    juce::String bugReportForm;
    juce::String inquiryForm;

    /** The addresses chosen when the project was configured (the QUINDLE_SITE_DOMAIN and
        QUINDLE_URL_* cache variables). */
    static WebLinks configured();
};
} // namespace bf
