#pragma once

#include <juce_core/juce_core.h>

/** The plug-in's name: the processor's name, the state's tag, the settings file's name. */
inline const juce::String kPluginName { "Quindle" };

/** The font family of the plug-in's look. */
inline const juce::String kFontName { "Jura" };

/** The preset name of a state that has not been saved as a preset. */
inline const juce::String kUntitledName { "Untitled" };

/** The plug-in's version as the state XML writes it. */
inline const juce::String kPluginVersionText { "1.0.0" };
