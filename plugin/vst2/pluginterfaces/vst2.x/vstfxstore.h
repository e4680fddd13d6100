// The fxb bank layout, which JUCE's VST3 wrapper uses to wrap its state in a VST2-compatible
// bank when the VST3 plug-in replaces a VST2 one. All fields are big-endian 32-bit integers
// in the stored bytes; the chunk's size sits at byte 156 and the chunk itself starts at byte 160.
// A missing field would shift the chunk and every VST3 state restore would read garbage.
//
// JUCE's VST3 wrapper includes this header on its own, right after declaring `struct AEffect`
// itself, so it must not pull in the rest of the VST2 interface.
#pragma once

#ifndef QUINDLE_VST2_FXSTORE_DEFINED
#define QUINDLE_VST2_FXSTORE_DEFINED
struct fxBank
{
    int chunkMagic;     // "CcnK"
    int byteSize;       // size of this bank after this field
    int fxMagic;        // "FBCh" for an opaque chunk
    int version;        // format version
    int fxID;           // the plug-in's unique ID
    int fxVersion;      // the plug-in's version
    int numPrograms;    // number of programs in the bank
    int currentProgram; // current program index
    char future[124];        // reserved, zero

    union
    {
        struct
        {
            int size;   // size of the chunk in bytes
            char chunk[8];   // first bytes of the chunk; the rest follows
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "fxb fields are 32 bits wide");
static_assert (__builtin_offsetof (fxBank, content) == 156, "chunk size must sit at byte 156");
static_assert (__builtin_offsetof (fxBank, content.data.chunk) == 160, "chunk must start at byte 160");
#endif
