#include "core/state/StateElementReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace bf
{
namespace StateElementReader
{
namespace
{
using Cursor = juce::CharPointer_UTF8;

/** The framework's characters of tag and attribute names: ASCII letters, digits, '-', '.', ':'
    and '_', none of 128 to 159, and above those whatever the C library counts as a letter or digit. */
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    if (c < 160)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
               || c == '.' || c == ':' || c == '_';

    return juce::CharacterFunctions::isLetterOrDigit (c);
}

Cursor endOfName (Cursor p) noexcept
{
    while (isNameCharacter (*p))
        ++p;

    return p;
}

std::string_view textBetween (Cursor start, Cursor end) noexcept
{
    return { start.getAddress(), static_cast<size_t> (end.getAddress() - start.getAddress()) };
}

//==============================================================================
/** Finds a pattern forwards in one text. It remembers its last answer, which also answers a later
    search from any position between that search's start and the match (or from anywhere after the
    start when there was no match): text that follows an unterminated entity or comment is never
    searched again for each '&' or '<' before it. */
class PatternFinder
{
public:
    PatternFinder (std::string_view textToSearch, std::string_view patternToFind) noexcept
        : text (textToSearch)
        , pattern (patternToFind)
    {
    }

    /** The first occurrence at or after from (a position in the text), or nullptr. */
    const char* find (const char* from) noexcept
    {
        const bool answered =
            lastFrom != nullptr && from >= lastFrom && (lastMatch == nullptr || from <= lastMatch);

        if (!answered)
        {
            const auto at = text.find (pattern, static_cast<size_t> (from - text.data()));
            lastMatch = at == std::string_view::npos ? nullptr : text.data() + at;
            lastFrom = from;
        }

        return lastMatch;
    }

    size_t length() const noexcept { return pattern.size(); }

private:
    std::string_view text, pattern;
    const char* lastFrom = nullptr;
    const char* lastMatch = nullptr;
};

//==============================================================================
/** What the reading of the document shares with the reading of the markup inside entities. */
struct ReadState
{
    /** The framework's error flag: set by an error it stops at, cleared again by one it carries on
        after (an unknown entity, a bad character reference). Only its last value counts. */
    bool errorOccurred = false;

    /** Set when the reading stops for good, with the outcome to give. */
    bool abandoned = false;
    Outcome abandonedAs = Outcome::refused;

    void abandon (Outcome outcome) noexcept
    {
        if (!abandoned)
            abandonedAs = outcome;

        abandoned = true;
    }
};

/** The parts of the document element that are kept: its tag name and, for each attribute name, the
    value of its first occurrence, in the order of the names' first occurrences. */
struct ElementParts
{
    std::string_view tagName;
    std::vector<std::pair<std::string_view, std::string>> attributes;
    std::unordered_set<std::string_view> names;

    /** Where the value of the attribute goes; nullptr for a name that came before. */
    std::string* valueFor (std::string_view name)
    {
        if (!names.insert (name).second)
            return nullptr;

        attributes.emplace_back (name, std::string());
        return &attributes.back().second;
    }
};

void append (std::string* value, std::string_view text)
{
    if (value != nullptr)
        value->append (text.data(), text.size());
}

/** Appends the character as the framework's strings do: its UTF-8 form, which for a number beyond
    U+10FFFF is the bit pattern of a longer one; nothing for 0. */
void appendCharacter (std::string* value, juce::juce_wchar c)
{
    if (value == nullptr || c == 0)
        return;

    char bytes[8] = {};
    Cursor writer (bytes);
    writer.write (c);
    value->append (bytes, static_cast<size_t> (writer.getAddress() - bytes));
}

//==============================================================================
/** Reads one null-terminated text (the document, or the text of an entity read as markup) step by
    step as the framework's parser does. Only the document element's parts are collected. */
class Scanner
{
public:
    Scanner (std::string_view textToRead, ReadState& readState) noexcept
        : text (textToRead)
        , input (textToRead.data())
        , shared (readState)
    {
    }

    /** Skips blanks, comments and processing instructions. At the end of the text, or in a comment
        or instruction that never ends, the text counts as out of data. */
    void skipBlanks()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();

            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (*input == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;

                    if (!jumpPast (commentEnd))
                    {
                        outOfData = true;
                        return;
                    }

                    continue;
                }

                if (input[1] == '?')
                {
                    input += 2;

                    if (!jumpPast (instructionEnd))
                    {
                        outOfData = true;
                        return;
                    }

                    continue;
                }
            }

            return;
        }
    }

    bool startsWith (const char* prefix) const noexcept
    {
        return input.compareUpTo (juce::CharPointer_ASCII (prefix), static_cast<int> (std::strlen (prefix)))
               == 0;
    }

    /** Reads an element from the next '<' on: its name, its attributes and, when readContent is
        true, its content. True when there was an element, even one with an error. */
    bool readElement (bool readContent, ElementParts* parts)
    {
        skipBlanks();

        if (outOfData || *input != '<')
            return false;

        ++input;
        auto nameEnd = endOfName (input);

        if (nameEnd == input)
        {
            // A gap between the '<' and the name is allowed.
            skipBlanks();
            nameEnd = endOfName (input);

            if (nameEnd == input)
            {
                fail();
                return false;
            }
        }

        if (parts != nullptr)
            parts->tagName = textBetween (input, nameEnd);

        input = nameEnd;

        for (;;)
        {
            skipBlanks();
            const auto c = *input;

            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return true;
            }

            if (c == '>')
            {
                ++input;

                if (readContent)
                    readContentOfElement();

                return true;
            }

            if (!isNameCharacter (c))
            {
                // An unexpected character ends the element with an error, the end of the text without.
                if (!outOfData)
                    fail();

                return true;
            }

            const auto attributeStart = input;
            input = endOfName (input);
            const auto attributeName = textBetween (attributeStart, input);
            skipBlanks();

            if (readNextChar() != '=')
            {
                fail();
                return true;
            }

            skipBlanks();
            const auto quote = *input;

            // A value without quotes ends the element there, without an error.
            if (quote != '"' && quote != '\'')
                return true;

            std::string* value = nullptr;

            if (parts != nullptr)
            {
                value = parts->valueFor (attributeName);

                if (parts->attributes.size() > static_cast<size_t> (kMaxAttributes))
                {
                    shared.abandon (Outcome::refused);
                    return true;
                }
            }

            readQuotedValue (value);
        }
    }

    bool outOfData = false;

private:
    /** An error the framework's parser stops at. */
    void fail() noexcept { shared.errorOccurred = true; }

    /** An error the framework's parser carries on after: it clears the error flag. */
    void carryOn() noexcept { shared.errorOccurred = false; }

    juce::juce_wchar readNextChar() noexcept
    {
        const auto c = input.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --input;
        }

        return c;
    }

    /** Moves past the next occurrence of the finder's pattern; false, without moving, when there is none. */
    bool jumpPast (PatternFinder& finder) noexcept
    {
        const auto* match = finder.find (input.getAddress());

        if (match == nullptr)
            return false;

        input = Cursor (match + finder.length());
        return true;
    }

    /** The content of an element, up to its closing tag (of whatever name). */
    void readContentOfElement()
    {
        for (;;)
        {
            if (shared.abandoned)
                return;

            const auto beforeBlanks = input;
            skipBlanks();

            if (outOfData)
            {
                fail(); // the element never ends
                return;
            }

            if (*input == '<')
            {
                const auto next = input[1];

                if (next == '/')
                {
                    if (const auto* close = closingBracket.find (input.getAddress()))
                        input = Cursor (close + 1);

                    return;
                }

                if (next == '!' && (input + 2).compareUpTo (juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                {
                    input += 9;

                    if (!jumpPast (cdataEnd))
                    {
                        fail();
                        outOfData = true;
                        input = Cursor (text.data() + text.size());
                    }

                    continue;
                }

                if (!readElement (true, nullptr))
                    return;
            }
            else
            {
                // Character data starts where the blanks did.
                input = beforeBlanks;

                if (!readCharacterData())
                    return;

                // Nothing was read when the data starts with a processing instruction: the
                // framework's parser skips it as blanks, finds data after it, goes back before it
                // and stops there, for ever.
                if (input == beforeBlanks)
                {
                    shared.abandon (Outcome::endless);
                    return;
                }
            }
        }
    }

    /** Reads over text, entities and comments up to the next other markup; false where the
        framework's reading of the content stops with an error. */
    bool readCharacterData()
    {
        for (;;)
        {
            const auto c = *input;

            if (c == '<')
            {
                if (input[1] == '!' && input[2] == '-' && input[3] == '-')
                {
                    input += 4;

                    if (!jumpPast (commentEnd))
                    {
                        fail();
                        outOfData = true;
                        return false;
                    }

                    continue;
                }

                return true;
            }

            if (c == 0)
            {
                fail(); // the element never ends
                outOfData = true;
                return false;
            }

            if (c == '&')
            {
                // An unknown entity stands for its own name; one that starts with '<' and holds
                // more is read as markup in its place.
                const auto unknownName = readEntity (nullptr);

                if (unknownName.size() > 1 && unknownName.front() == '<')
                    readMarkupOfEntity (unknownName);

                continue;
            }

            const auto* run = input.getAddress();
            input = Cursor (run + std::strcspn (run, "<&"));
        }
    }

    void readMarkupOfEntity (std::string_view markup)
    {
        const std::string ownText (markup); // with a terminating zero of its own
        Scanner inner (ownText, shared);

        while (!shared.abandoned && inner.readElement (true, nullptr))
        {
        }
    }

    /** Reads the quoted value that starts at the input, appending what it stands for to value
        (unless that is nullptr). */
    void readQuotedValue (std::string* value)
    {
        // The opening quote, '"' or '\''.
        const auto quote = static_cast<char> (readNextChar());
        const char stops[] = { quote, '&', 0 };

        while (!outOfData)
        {
            const auto next = *input.getAddress();

            if (next == quote)
            {
                ++input;
                return;
            }

            if (next == '&')
            {
                readEntity (value);
                continue;
            }

            if (next == 0)
            {
                // The framework's parser steps back from the end to the character before it and
                // reads on from there: a value that ends with its quote right there still ends.
                outOfData = true;
                --input;
            }

            const auto* start = input.getAddress();
            const auto* end = start + std::strcspn (start, stops);
            append (value, std::string_view (start, static_cast<size_t> (end - start)));
            input = Cursor (end);

            if (*end == quote)
            {
                ++input;
                return;
            }

            if (*end == 0)
            {
                fail(); // unmatched quotes
                outOfData = true;
            }
        }
    }

    /** Reads the entity at the input ('&' included), appending what it stands for to value (unless
        that is nullptr). Gives the name of an unknown entity, which stands for itself; otherwise an
        empty name. */
    std::string_view readEntity (std::string* value)
    {
        ++input;

        // The entity the state writer writes most, as it writes it.
        if (const auto* p = input.getAddress(); p[0] == 'a' && p[1] == 'm' && p[2] == 'p' && p[3] == ';')
        {
            input = Cursor (p + 4);

            if (value != nullptr)
                value->push_back ('&');

            return {};
        }

        static constexpr std::pair<const char*, const char*> namedEntities[] = {
            { "amp;", "&" }, { "quot;", "\"" }, { "apos;", "'" }, { "lt;", "<" }, { "gt;", ">" }
        };

        // Names in any letter case.
        for (const auto& [name, character] : namedEntities)
        {
            const auto length = static_cast<int> (std::strlen (name));

            if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length) == 0)
            {
                input += length;
                append (value, character);
                return {};
            }
        }

        if (*input == '#')
        {
            std::int64_t code = 0;
            ++input;

            if (*input == 'x' || *input == 'X')
            {
                ++input;
                int digits = 0;

                while (*input != ';')
                {
                    const auto digit = juce::CharacterFunctions::getHexDigitValue (*input);

                    if (digit < 0 || ++digits > 8)
                    {
                        carryOn();
                        break;
                    }

                    code = (code << 4) | digit;
                    ++input;
                }

                // Past the ';' or the character that ended the digits. The framework's parser
                // also steps over the end of the text there; the reader stays at it.
                if (!input.isEmpty())
                    ++input;
            }
            else if (*input >= '0' && *input <= '9')
            {
                // Up to 12 characters before the ';', each taken as a digit, whatever it is.
                int digits = 0;

                for (;;)
                {
                    const auto c = *input;

                    if (c == 0)
                    {
                        carryOn();
                        return {};
                    }

                    if (c == ';')
                        break;

                    if (++digits > 12)
                    {
                        carryOn();
                        break;
                    }

                    code = code * 10 + (static_cast<int> (c) - '0');
                    ++input;
                }

                ++input;
            }
            else
            {
                carryOn();
                append (value, "&");
                return {};
            }

            appendCharacter (value, static_cast<juce::juce_wchar> (code));
            return {};
        }

        const auto* semicolon = semicolonFinder.find (input.getAddress());

        if (semicolon == nullptr)
        {
            outOfData = true;
            append (value, "&");
            return {};
        }

        const std::string_view name (input.getAddress(),
                                     static_cast<size_t> (semicolon - input.getAddress()));
        input = Cursor (semicolon + 1);
        carryOn(); // an unknown entity
        append (value, name);
        return name;
    }

    std::string_view text;
    Cursor input;
    ReadState& shared;

    PatternFinder commentEnd{ text, "-->" };
    PatternFinder instructionEnd{ text, "?>" };
    PatternFinder cdataEnd{ text, "]]>" };
    PatternFinder semicolonFinder{ text, ";" };
    PatternFinder closingBracket{ text, ">" };
};

std::unique_ptr<juce::XmlElement> makeElement (const ElementParts& parts)
{
    const auto stringOf = [] (std::string_view bytes)
    { return juce::String (Cursor (bytes.data()), Cursor (bytes.data() + bytes.size())); };

    auto element = std::make_unique<juce::XmlElement> (stringOf (parts.tagName));

    for (const auto& [name, value] : parts.attributes)
        element->setAttribute (juce::Identifier (stringOf (name)), stringOf (value));

    return element;
}
} // namespace

Result readWithOutcome (const juce::String& text)
{
    const char* raw = text.toRawUTF8();
    const std::string_view whole (raw, std::strlen (raw));

    if (whole.empty())
        return {};

    if (std::count (whole.begin(), whole.end(), '<') > kMaxMarkupCharacters)
        return { Outcome::refused, nullptr };

    ReadState shared;
    Scanner scanner (whole, shared);

    // Leading blanks, comments and processing instructions (the XML declaration among them). A
    // comment or instruction that never ends leaves no element.
    scanner.skipBlanks();

    if (scanner.outOfData)
        return {};

    // A document type would let the text define entities that expand without bound.
    if (scanner.startsWith ("<!DOCTYPE"))
        return { Outcome::refused, nullptr };

    ElementParts parts;
    const bool found = scanner.readElement (true, &parts);

    if (shared.abandoned)
        return { shared.abandonedAs, nullptr };

    if (!found || shared.errorOccurred)
        return {};

    return { Outcome::element, makeElement (parts) };
}

std::unique_ptr<juce::XmlElement> read (const juce::String& text) { return readWithOutcome (text).element; }
} // namespace StateElementReader
} // namespace bf
