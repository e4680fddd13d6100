#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace bf
{

/** Reads the document element of a state block's XML text: its tag name and its attributes.

    The result is what juce::XmlDocument::getDocumentElement gives for the same text, quirks
    included: the same tag name, the same attribute names and values in the same order, and no
    element wherever the framework's parser fails. The element's content (child elements, text,
    comments, CDATA sections, processing instructions) is read and checked as the framework reads it,
    because an error in it fails the whole document, but it is not kept: nothing reads it.

    Unlike the framework's parser it takes time linear in the text, whatever the text holds:
    entities are decoded into a growing buffer instead of a string copied at each one, and the
    searches for an entity's ';' or the end of a comment never rescan the same text. Where the
    framework's parser never finishes (a processing instruction in an element's content followed by
    text or an entity, which it rolls back to and stops before, again and again), the text is
    refused. */
namespace StateElementReader
{
/** The most '<' characters a text may hold. Every nesting level of the content needs a '<' of its
    own, so this also bounds the depth of the reader's recursion; the state element holds one. */
constexpr int kMaxMarkupCharacters = 128;

/** The most attributes of different names the document element may have. The plug-in writes 135;
    each new name costs a walk of those before it when the element is built. */
constexpr int kMaxAttributes = 1024;

enum class Outcome
{
    element,   ///< the text holds an element, given in the result
    malformed, ///< the framework's parser gives no element for the text either
    refused,   ///< a document type, more '<' or attribute names than the limits above
    endless    ///< the framework's parser would never finish on the text
};

struct Result
{
    Outcome outcome = Outcome::malformed;
    std::unique_ptr<juce::XmlElement> element;
};

/** Reads the text, which must be well-formed UTF-8 (StateBlock::read makes it so); it ends at its
    first zero character. The element holds, for each attribute name, its first occurrence: the
    framework keeps later ones too, but every lookup by name finds the first. */
Result readWithOutcome (const juce::String& text);

/** The element of readWithOutcome, or nullptr for any other outcome. */
std::unique_ptr<juce::XmlElement> read (const juce::String& text);
} // namespace StateElementReader

} // namespace bf
