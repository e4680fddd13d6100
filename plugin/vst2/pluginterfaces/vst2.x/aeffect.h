// VST 2.4 interface for JUCE's VST2 plug-in wrapper and plug-in host, built on the
// free FST headers from Debian's fst-dev package.
//
// FST declares VstSpeakerArrangement with a flexible speakers[] array, while JUCE's
// VST2 code allocates, copies and writes the arrangement as a struct holding eight
// speakers inline. With the flexible layout a host that queries the bus layout writes
// past the end of the allocation. This layer hides FST's declaration and presents the
// eight-speaker layout that JUCE expects.
#pragma once

// FST marks opcodes whose origin it has not documented with deprecation attributes and
// #warning lines; JUCE uses several of them, so both are silenced here.
#ifndef FST_DONT_DEPRECATE_UNKNOWN
#define FST_DONT_DEPRECATE_UNKNOWN
#endif
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#define VstSpeakerArrangement QuindleFstFlexibleSpeakerArrangement
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#pragma GCC diagnostic pop

#ifndef QUINDLE_VST2_SPEAKER_ARRANGEMENT_DEFINED
#define QUINDLE_VST2_SPEAKER_ARRANGEMENT_DEFINED
struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};
#endif
