// The state's XML reader against the framework's parser: for every text on which juce::XmlDocument
// finishes, both give the same document element (tag name, attribute names and values in order) or
// both give none. Hand-made texts show each quirk of the framework's parser; generated texts mix
// the grammar's pieces at random. Texts on which the framework's parser never finishes are read
// promptly and refused.

#include "core/state/StateElementReader.h"
#include "HostStateFixtures.h"
#include "Watchdog.h"
#include "core/state/StateBlock.h"
#include "plugin/QuindleAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bf
{
using test::makeBlock;
using Outcome = StateElementReader::Outcome;

namespace
{
/** The element as lines to compare: the tag, then "name=value" for each attribute in order, every
    later attribute of a name already seen left out (lookups by name find the first); "none" for no
    element. Values are compared byte for byte. */
std::vector<std::string> describe (const juce::XmlElement* element)
{
    // No element maps to a single line, so "no element" compares equal between the framework and
    // the reader.
    if (element == nullptr)
        return { "none" };

    // The tag line begins with '<', so it can never equal an attribute line.
    std::vector<std::string> lines{ "<" + element->getTagName().toStdString() };
    std::set<std::string> names;

    for (int i = 0; i < element->getNumAttributes(); ++i)
    {
        const auto name = element->getAttributeName (i).toStdString();
        const auto& value = element->getAttributeValue (i);

        // insert reports whether the name is new, so only the first attribute of each name is
        // described, matching what a lookup by name returns.
        if (names.insert (name).second)
            lines.push_back (name + "=" + std::string (value.toRawUTF8(), value.getNumBytesAsUTF8()));
    }

    return lines;
}

/** The text as it stands in a block: up to its first zero byte. */
juce::String textOf (const std::string& document) { return juce::String::fromUTF8 (document.c_str()); }

// The framework's view: juce::XmlDocument run on the text up to its first zero byte.
std::vector<std::string> framework (const std::string& document)
{
    return describe (juce::XmlDocument (textOf (document)).getDocumentElement().get());
}

// The reader's view goes through a whole block and StateBlock::read, so the header handling is
// part of what is compared.
std::vector<std::string> reader (const std::string& document)
{
    const auto block = makeBlock (document);
    return describe (StateBlock::read (block.getData(), static_cast<int> (block.getSize())).get());
}

/** Shows control characters and non-ASCII bytes of a text in a failure message. */
std::string printable (const std::string& text)
{
    std::string out;

    for (const auto c : text)
    {
        const auto byte = static_cast<unsigned char> (c);

        // Printable ASCII, 32 to 126, stays as it is; every other byte is shown as \xNN, so a tab
        // appears as \x09.
        if (byte >= 32 && byte < 127)
            out += c;
        else
            out += juce::String::formatted ("\\x%02x", byte).toStdString();
    }

    return out;
}

/** True when the framework's parser would read past the end of its text: a hex character reference
    whose digits run into the end of the document (at most 8 digits), or one inside an unknown entity
    that is read as markup (whose text ends before its ';'). What it gives then depends on whatever
    memory follows, so there is no answer to compare with. */
bool frameworkReadsPastTheEnd (const std::string& document)
{
    // Only the text up to the first zero byte counts, as in textOf.
    const auto text = document.substr (0, document.find ('\0'));
    const auto isHexReference = [&text] (size_t at)
    { return text.compare (at, 3, "&#x") == 0 || text.compare (at, 3, "&#X") == 0; };

    // Only the last '&#' can have nothing but hex digits up to the end, since any earlier one is
    // followed by another '&'.
    const auto lastReference = text.rfind ("&#");

    // True when the last reference is hex and 0 to 8 hex digits run to the end. A text ending in
    // &#x1F has 2 digits, all hex, so it is true. A text ending in &#x" has a quote after the x,
    // so it is false.
    if (lastReference != std::string::npos && isHexReference (lastReference)
        && text.size() - (lastReference + 3) <= 8
        && text.find_first_not_of ("0123456789abcdefABCDEF", lastReference + 3) == std::string::npos)
        return true;

    // Each '&' followed by '<' starts an unknown entity whose markup reaches to the first ';'
    // after it, or to the end of the text when there is none.
    for (auto entity = text.find ("&<"); entity != std::string::npos; entity = text.find ("&<", entity + 1))
    {
        // find gives npos when there is no ';', and min turns that into the end of the text.
        const auto end = std::min (text.find (';', entity), text.size());

        // Any hex reference between the '&' and that ';' counts. For &<c d='&#x41'/> with no ';'
        // anywhere, the search runs to the end and finds one.
        for (auto at = text.find ("&#", entity + 1); at < end; at = text.find ("&#", at + 1))
            if (isHexReference (at))
                return true;
    }

    return false;
}

std::string repeated (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

//==============================================================================
struct Quirk
{
    const char* what;
    std::string document;
    // Whether the framework's parser gives an element at all. Because this is checked against the
    // framework too, each entry also pins down the framework's behaviour.
    bool hasElement;
};

std::vector<Quirk> makeQuirks()
{
    // Used only by the first entry, the state element itself.
    const std::string x = "<Quindle ";

    // The last entry holds 1 + 126 + 1 = 128 '<', which the reader still reads; one more child is
    // refused in RefusesDocumentTypesAndTooMuchMarkup.
    return {
        { "the state element", x + "sliceSize=\"8\" presetName=\"Pad\"/>", true },
        { "empty text", "", false },
        { "blanks only", " \t\r\n", false },
        { "text only", "not XML", false },
        { "a zero byte ends the text", std::string ("<a b=\"1\"/>\0<", 12), true },
        { "a zero byte before the element", std::string ("\0<a/>", 5), false },
        { "declaration, comments and instructions before",
          "<?xml version=\"1.0\"?>\n<!-- c --><?p?> <a b='1'/>",
          true },
        { "an unterminated comment before", "<!-- <a/>", false },
        { "an unterminated instruction before", "<?x <a/>", false },
        { "a declaration that never ends", "<?xml version=\"1.0\" <a/>", false },
        { "a gap after '<'", "< a b=\"1\"/>", true },
        { "a comment after '<'", "<<!--c-->a b=\"1\"/>", true },
        { "no name after '<'", "< =\"1\"/>", false },
        { "a digit first in the name", "<1a b=\"1\"/>", true },
        { "a name of punctuation", "<-.:_ b=\"1\"/>", true },
        { "a non-ASCII character that is no letter in a name", "<a\xe2\x82\xac b=\"1\"/>", false },
        { "comments and instructions between attributes", "<a <!--c--> b=\"1\"<?p?>c='2' />", true },
        { "blanks around '='", "<a b \t=\n \"1\"/>", true },
        { "no blank between attributes", "<a b=\"1\"c=\"2\"/>", true },
        { "a value without quotes ends the element", "<a b=c d=\"1\"/>", true },
        { "an attribute without a value", "<a b/>", false },
        { "an attribute name at the end", "<a b", false },
        { "an attribute and '=' at the end", "<a b=", true },
        { "an element that never closes its tag", "<a b=\"1\"", true },
        { "an illegal character among the attributes", "<a b=\"1\" %/>", false },
        { "an unmatched quote", "<a b=\"1/>", false },
        { "a quote at the very end", "<a b=\"", true },
        { "single quotes holding double ones", "<a b='say \"hi\"'/>", true },
        { "markup characters inside a value", "<a b=\"<x> --> ]]>\"/>", true },
        { "line breaks and tabs inside a value", "<a b=\"1\r\n2\t3\"/>", true },
        { "duplicate attributes: the first counts", "<a b=\"1\" c=\"2\" b=\"3\"/>", true },
        { "every named entity", "<a b=\"&amp;&quot;&apos;&lt;&gt;\"/>", true },
        { "named entities in any letter case", "<a b=\"&AMP;&Quot;&aPoS;&LT;&gT;\"/>", true },
        { "decimal references", "<a b=\"&#65;&#233;&#8364;&#127929;\"/>", true },
        { "hex references", "<a b=\"&#x41;&#XE9;&#x20ac;&#x1F3B9;\"/>", true },
        { "a reference to 0", "<a b=\"x&#0;y&#x0;z\"/>", true },
        { "references beyond Unicode", "<a b=\"&#x110000;&#xFFFFFFFF;&#4294967361;&#x7FFFFFFF;\"/>", true },
        { "references to surrogates", "<a b=\"&#xD800;&#57343;\"/>", true },
        { "a decimal reference of letters", "<a b=\"&#1a2;\"/>", true },
        { "a decimal reference of 13 digits", "<a b=\"&#1234567890123;x\"/>", true },
        { "a hex reference of 9 digits", "<a b=\"&#x123456789;x\"/>", true },
        { "a hex reference without digits", "<a b=\"&#x;\"/>", true },
        { "a hex reference with a bad digit", "<a b=\"&#xZ1;\"/>", true },
        { "a hex reference stepping over the quote", "<a b=\"&#x\"/>", false },
        { "a reference without digits", "<a b=\"&#;\"/>", true },
        { "a decimal reference at the end", "<a b=\"&#12", false },
        { "an unknown entity stands for its name", "<a b=\"&foo;&;\"/>", true },
        { "names that only start like known ones", "<a b=\"&ampx;&AMPx;&lte;&quo;\"/>", true },
        { "a known name without ';' ends the value", "<a b=\"&amp &lt\"/>", false },
        { "an ampersand without ';' ends the value", "<a b=\"A & B\" c=\"1\"/>", false },
        { "an ampersand without ';' before the end", "<a b=\"A &\" c=\"1\"/>", true },
        { "an ampersand at the end of the value", "<a b=\"&\"/>", true },
        { "an unknown entity clears an earlier error", "<a><b c>&foo;</a>", true },
        { "a bad reference clears an earlier error", "<a><b c>&#;</a>", true },
        { "an error after the clearing counts", "<a>&foo;<b c></a>", false },
        { "children, text and a closing tag", "<a b=\"1\"><c d=\"2\">text</c><e/></a>", true },
        { "a closing tag of another name", "<a b=\"1\">text</other>", true },
        { "a closing tag without '>'", "<a b=\"1\"><c></c", true },
        { "an element that never ends", "<a b=\"1\"><c/>", false },
        { "text that never ends", "<a b=\"1\">text", false },
        { "content after the element is ignored", "<a b=\"1\"/><<<&&&", true },
        { "nested children", "<a b=\"1\"><c><d><e>t</e></d></c></a>", true },
        { "a child without a name", "<a b=\"1\">< ></a>", false },
        { "a child with an error", "<a b=\"1\"><c d></c></a>", false },
        { "CDATA", "<a b=\"1\"><![CDATA[ <x> & ]]></a>", true },
        { "CDATA that never ends", "<a b=\"1\"><![CDATA[ x</a>", false },
        { "a comment in the content", "<a b=\"1\">x<!-- <y> -->z</a>", true },
        { "a comment in the content that never ends", "<a b=\"1\">x<!-- </a>", false },
        { "an instruction in the content before markup", "<a b=\"1\"><?p?><c/></a>", true },
        { "an instruction at the end of the content", "<a b=\"1\">x<?p?></a>", true },
        { "an unterminated instruction in the content", "<a b=\"1\">x<?p</a>", false },
        { "entities in the content", "<a b=\"1\">&lt;&#65;&#x42;&amp;</a>", true },
        { "an ampersand without ';' in the content", "<a b=\"1\">A & B</a>", false },
        { "an unknown entity read as markup", "<a b=\"1\">&<c d='2'/>;</a>", true },
        { "markup of an entity with an error", "<a b=\"1\">&<c d/>;</a>", false },
        { "markup of an entity whose value never ends", "<a b=\"1\">&<c d='2/>;</a>", false },
        { "an error in an entity's markup, cleared later", "<a b=\"1\">&<c d/>;&x;</a>", true },
        { "a document type inside the content", "<a b=\"1\"><!DOCTYPE x></a>", false },
        { "a lower-case doctype is no document type", "<!doctype a><a/>", false },
        { "128 '<'", "<a b=\"1\">" + repeated ("<c/>", 126) + "</a>", true },
    };
}

/** Texts on which the framework's parser never finishes: a processing instruction in an element's
    content, after which (past blanks, comments and more instructions) come text or an entity. */
std::vector<std::pair<const char*, std::string>> makeEndlessTexts()
{
    // These texts are passed only to the reader, never to the framework's parser. The first is 10
    // bytes ending in a zero, the same text the 18-byte block in StateBlockTest carries.
    return {
        { "the 18-byte block's text", std::string ("<a><?x?>a\0", 10) },
        { "text after an instruction", "<Quindle sliceSize=\"8\"><?p?>text</Quindle>" },
        { "an entity after an instruction", "<a><?p?>&amp;</a>" },
        { "blanks, then an instruction, then text", "<a> \n <?p?>x</a>" },
        { "text, then an instruction, then text", "<a>x<?p?>y</a>" },
        { "a comment and an instruction, then text", "<a><!--c--><?p?><!--d--><?q?> y</a>" },
        { "in a child", "<a b=\"1\"><c><?p?>x</c></a>" },
        { "in the markup of an unknown entity", "<a b=\"1\">&<c><?p?>x;</a>" },
        { "after a value without quotes in a child", "<r><a b=c <?x?> d=\"1\">text</r>" },
    };
}
} // namespace

//==============================================================================
TEST (StateElementReader, HandMadeTextsReadAsTheFrameworkReadsThem)
{
    // The hand-made texts go through the framework's parser, and the watchdog fails the run if one
    // of them does not finish.
    const test::Watchdog watchdog (120000, test::failTheRun ("the hand-made texts"));

    for (const auto& quirk : makeQuirks())
    {
        SCOPED_TRACE (std::string (quirk.what) + ": " + printable (quirk.document));
        // The framework's answer is the expected one; hasElement then checks that the entry's own
        // expectation agrees with it.
        const auto expected = framework (quirk.document);
        EXPECT_EQ (reader (quirk.document), expected);
        EXPECT_EQ (expected != std::vector<std::string>{ "none" }, quirk.hasElement);
    }
}

TEST (StateElementReader, NonAsciiLettersAndBlanksFollowTheLocale)
{
    // Which characters beyond ASCII are blanks, letters of names and letters of another case is up
    // to the C library's locale, which a host may set: the reader asks the same functions.
    const std::vector<std::string> documents{
        "<\xc3\xa9t\xc3\xa9 \xc3\xa0=\"1\"/>",                // names of accented letters
        "\xe3\x80\x80<a b=\"1\"/>",                           // an ideographic space first
        std::string ("<a\xc2\xa0") + "b=\"1\"/>",             // a no-break space between
        std::string ("<a b=\"1\"\xe2\x80\x83") + "c=\"2\"/>", // an em space between
        "<a b=\"&apo\xc5\xbf;\"/>",                           // a long s, upper case S
        "<a b=\"1\">\xe2\x80\x83<\xc3\xa9/>\xe3\x80\x80</a>"  // in the content
    };

    // Puts the process locale back when the test ends, even when an assertion returns early.
    struct LocaleRestorer
    {
        ~LocaleRestorer() { std::setlocale (LC_ALL, previous.c_str()); }
        // Copied into a string at once, because the text that setlocale points to may be
        // overwritten by the next call.
        const std::string previous = std::setlocale (LC_ALL, nullptr);
    } restorer;

    // Both readers are compared under each locale in turn, so they must change their
    // classification together.
    for (const char* locale : { "C", "C.UTF-8" })
    {
        SCOPED_TRACE (locale);
        // Fails the test if the system lacks the locale.
        ASSERT_NE (std::setlocale (LC_ALL, locale), nullptr);

        for (const auto& document : documents)
        {
            SCOPED_TRACE (printable (document));
            EXPECT_EQ (reader (document), framework (document));
        }
    }

    // In the last locale the texts did meet letters and blanks beyond ASCII.
    EXPECT_NE (std::iswalnum (0xe9), 0);
    EXPECT_NE (std::iswspace (0x3000), 0);
}

TEST (StateElementReader, TextsTheFrameworkNeverFinishesAreRefused)
{
    const test::Watchdog watchdog (120000, test::failTheRun ("the endless texts"));

    for (const auto& [what, document] : makeEndlessTexts())
    {
        SCOPED_TRACE (std::string (what) + ": " + printable (document));
        // readWithOutcome separates endless texts from merely malformed ones, yet through a block
        // both must give no element.
        EXPECT_EQ (StateElementReader::readWithOutcome (textOf (document)).outcome, Outcome::endless);
        EXPECT_EQ (reader (document), std::vector<std::string>{ "none" });
    }
}

TEST (StateElementReader, RefusesDocumentTypesAndTooMuchMarkup)
{
    struct Refusal
    {
        const char* what;
        std::string document;
    };

    // 1 + 127 + 1 = 129 '<', one over the 128 that the last quirk shows accepted.
    const std::string manyChildren = "<a b=\"1\">" + repeated ("<c/>", 127) + "</a>";
    std::string manyNames = "<a";
    // The loop runs up to kMaxAttributes inclusive, which gives one distinct name more than the
    // limit.
    for (int i = 0; i <= StateElementReader::kMaxAttributes; ++i)
        manyNames += " n" + std::to_string (i) + "=\"\"";
    manyNames += "/>";

    for (const auto& [what, document] :
         std::vector<Refusal>{ { "a document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a b=\"&e;\"/>" },
                               { "a document type after blanks, comments and a declaration",
                                 "<?xml version=\"1.0\"?> <!-- c --> <?p?>\n<!DOCTYPE a><a/>" },
                               { "129 '<'", manyChildren },
                               { "1025 attribute names", manyNames } })
    {
        SCOPED_TRACE (what);
        EXPECT_EQ (StateElementReader::readWithOutcome (textOf (document)).outcome, Outcome::refused);
        EXPECT_EQ (reader (document), std::vector<std::string>{ "none" });
    }
}

TEST (StateElementReader, ManyAttributesOfFewNamesKeepTheFirstOfEach)
{
    // 1024 names are read; repeating them does not count against that.
    std::string document = "<a";
    // Exactly kMaxAttributes distinct names, n0 onwards, each valued by its index.
    for (int i = 0; i < StateElementReader::kMaxAttributes; ++i)
        document += " n" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
    // 2000 more attributes reuse n0 to n6; as repeats of names already seen, they are dropped
    // rather than counted against the limit.
    for (int i = 0; i < 2000; ++i)
        document += " n" + std::to_string (i % 7) + "=\"again\"";
    document += "/>";

    const auto element = StateElementReader::read (textOf (document));
    ASSERT_NE (element, nullptr);
    // With the repeats left out, the count equals the limit exactly.
    ASSERT_EQ (element->getNumAttributes(), StateElementReader::kMaxAttributes);
    EXPECT_EQ (element->getAttributeName (1023), "n1023");
    // n3 keeps its first value, not "again".
    EXPECT_EQ (element->getStringAttribute ("n3"), "3");
    EXPECT_EQ (describe (element.get()), framework (document));
}

//==============================================================================
namespace
{
/** Builds texts from the pieces of the grammar: well-formed documents with every kind of markup,
    then a few pieces dropped, repeated, swapped or inserted; and texts of pieces in any order. Every
    piece is whole UTF-8, so every text is too. */
class DocumentGenerator
{
public:
    // A fixed seed makes the sequence of texts the same on every run, so a failing text index can
    // be reproduced.
    explicit DocumentGenerator (unsigned seed)
        : random (seed)
    {
    }

    // A quarter of the texts are 0 to 39 random pieces in any order. The rest are a prolog and a
    // well-formed element, sometimes with a stray piece after it, followed by 0 to 3 mutations.
    std::string next()
    {
        std::vector<std::string> pieces;

        if (chance (0.25))
        {
            const auto count = pick (40);
            for (size_t i = 0; i < count; ++i)
                pieces.push_back (anyPiece());
        }
        else
        {
            prolog (pieces);
            element (pieces, 0);
            if (chance (0.2))
                pieces.push_back (anyPiece());

            for (auto mutations = pick (4); mutations > 0; --mutations)
                mutate (pieces);
        }

        std::string text;
        for (const auto& piece : pieces)
            text += piece;
        return text;
    }

private:
    // Uniform over 0 to count - 1; for example, pick (4) gives 0, 1, 2 or 3.
    size_t pick (size_t count) { return std::uniform_int_distribution<size_t> (0, count - 1) (random); }
    bool chance (double p) { return std::bernoulli_distribution (p) (random); }

    template <size_t N>
    std::string oneOf (const char* const (&choices)[N])
    {
        return choices[pick (N)];
    }

    // clang-format off
    static constexpr const char* names[] = {
        "Quindle", "quindle", "a", "b", "x-1", "_u", "n.s", "p:q", "\xc3\xa9t\xc3\xa9", "sliceSize", "presetName"
    };
    // Blanks here include comments and an instruction, since the parsers accept these between
    // attributes and before the element.
    static constexpr const char* blanks[] = {
        " ", " ", "  ", "\t", "\n", "\r\n", "<!--c-->", "<!-- - -->", "<?pi x?>", " <!---->", "<!---->"
    };
    // Pieces of attribute values, including malformed references, a bare '&', stray quotes and a
    // control character, so values often break.
    static constexpr const char* valueParts[] = {
        "plain", "", " ", "8", "&amp;", "&amp", "&ampx;", "&Lt", "&AMP;", "&Amp;", "&quot;", "&apos;", "&lt;",
        "&gt;", "&#65;", "&#x41;", "&#X4a;", "&#0;", "&#;", "&#x;", "&#xZ;", "&#12a;", "&#1234567890123;",
        "&#x123456789;", "&#x110000;", "&#xD800;", "&#4294967361;", "&foo;", "&;", "&", "&#", "&#x", "<", ">",
        "'", "\"", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8e\xb9", "\x01", "\t", "\r\n", "&<b/>;", "]]>", "-->",
        "?>"
    };
    // Pieces of element content, including unknown entities read as markup, of the form &<...>;,
    // some with errors and some without.
    static constexpr const char* textParts[] = {
        "text", " ", "\r\n", "&amp;", "&lt;", "&#65;", "&#x42;", "&foo;", "&", "&<c d='1'/>;", "&<c d/>;",
        "&<c>t</c>;", "\xe2\x82\xac", ";", ">", "]]>", "-->"
    };
    // Loose markup tokens, used for the random texts and for insertions by mutate.
    static constexpr const char* markup[] = {
        "<", ">", "/>", "</", "=", "\"", "'", "<!--", "-->", "<?", "?>", "<![CDATA[", "]]>", "&", ";", "#", "x",
        "<?xml version=\"1.0\"?>", "</a>", "<a/>", "<a>", "< ", " ", "\n", "\r"
    };
    // clang-format on

    std::string anyPiece()
    {
        // Each of the five kinds is equally likely.
        switch (pick (5))
        {
            case 0:
                return oneOf (names);
            case 1:
                return oneOf (blanks);
            case 2:
                return oneOf (valueParts);
            case 3:
                return oneOf (textParts);
            default:
                // One markup pick in eight is a zero byte, which ends the text wherever it falls.
                return pick (8) == 0 ? std::string (1, '\0') : oneOf (markup);
        }
    }

    // Zero to two blank pieces, so the result may be empty.
    std::string someBlanks()
    {
        std::string text;
        for (auto n = pick (3); n > 0; --n)
            text += oneOf (blanks);
        return text;
    }

    // An XML declaration in about one text in five, and leading blanks in about three in ten.
    void prolog (std::vector<std::string>& pieces)
    {
        if (chance (0.2))
            pieces.push_back ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        if (chance (0.3))
            pieces.push_back (someBlanks());
    }

    void attribute (std::vector<std::string>& pieces)
    {
        // The gap before a name is usually one space. Otherwise it is 0 to 2 blank pieces, so two
        // attributes can run together.
        pieces.push_back (chance (0.8) ? " " : someBlanks());
        pieces.push_back (oneOf (names));
        if (chance (0.1))
            pieces.push_back (someBlanks());
        pieces.push_back ("=");
        if (chance (0.1))
            pieces.push_back (someBlanks());

        // Double quotes 80% of the time, single quotes 20%, and in 5% no quotes at all, which ends
        // the element early.
        const char* quote = chance (0.8) ? "\"" : "'";
        if (chance (0.05))
            quote = "";

        pieces.push_back (quote);
        for (auto n = pick (4); n > 0; --n)
            pieces.push_back (oneOf (valueParts));
        pieces.push_back (quote);
    }

    void element (std::vector<std::string>& pieces, int depth)
    {
        // In 5% of elements a space follows '<'.
        pieces.push_back (chance (0.05) ? "< " : "<");
        const auto name = oneOf (names);
        pieces.push_back (name);

        for (auto n = pick (5); n > 0; --n)
            attribute (pieces);

        if (chance (0.1))
            pieces.push_back (someBlanks());

        // An element at depth 3 always self-closes, which bounds nesting to four levels.
        if (depth >= 3 || chance (0.4))
        {
            pieces.push_back ("/>");
            return;
        }

        pieces.push_back (">");

        // 0 to 3 content items.
        for (auto n = pick (4); n > 0; --n)
        {
            switch (pick (6))
            {
                case 0:
                    element (pieces, depth + 1);
                    break;
                case 1:
                    pieces.push_back ("<![CDATA[" + oneOf (valueParts) + "]]>");
                    break;
                case 2:
                    pieces.push_back (someBlanks());
                    break;
                case 3:
                    // An instruction right before markup: the framework's parser finishes on this.
                    pieces.push_back ("<?p?>");
                    element (pieces, depth + 1);
                    break;
                default:
                    pieces.push_back (oneOf (textParts));
                    break;
            }
        }

        // One element in ten is left unclosed, and in one closing tag in ten the name is drawn at
        // random, so it may differ.
        if (chance (0.9))
            pieces.push_back ("</" + (chance (0.9) ? name : oneOf (names)) + ">");
    }

    // Applies one random edit at a random index. It may remove the piece, duplicate it, swap it
    // with another piece, cut off everything after it, or insert a random piece.
    void mutate (std::vector<std::string>& pieces)
    {
        // pick needs a nonzero count, so an empty list is left alone.
        if (pieces.empty())
            return;

        const auto at = pick (pieces.size());

        switch (pick (5))
        {
            case 0:
                pieces.erase (pieces.begin() + static_cast<std::ptrdiff_t> (at));
                break;
            case 1:
                pieces.insert (pieces.begin() + static_cast<std::ptrdiff_t> (at), pieces[at]);
                break;
            case 2:
                std::swap (pieces[at], pieces[pick (pieces.size())]);
                break;
            case 3:
                // Keeps pieces 0 through at and drops the rest.
                pieces.resize (at + 1);
                break;
            default:
                pieces.insert (pieces.begin() + static_cast<std::ptrdiff_t> (at), anyPiece());
                break;
        }
    }

    std::mt19937 random;
};
} // namespace

TEST (StateElementReader, GeneratedTextsReadAsTheFrameworkReadsThem)
{
    // A text the reader wrongly takes for one that ends would hang the framework's parser here.
    const test::Watchdog watchdog (120000, test::failTheRun ("the generated texts"));

    // A fixed seed, so every run checks the same 30000 texts.
    DocumentGenerator generator (20240615);
    int elements = 0, malformed = 0, endless = 0, unanswerable = 0;

    for (int i = 0; i < 30000; ++i)
    {
        const auto document = generator.next();
        SCOPED_TRACE ("text " + std::to_string (i) + ": " + printable (document));

        const auto outcome = StateElementReader::readWithOutcome (textOf (document)).outcome;
        // Generated texts contain no document type and are expected to stay within the limits, so
        // none of them may be refused.
        ASSERT_NE (outcome, Outcome::refused);

        // Endless texts are never given to the framework's parser, which would not return.
        if (outcome == Outcome::endless)
        {
            // Only an instruction can hold the framework's parser.
            EXPECT_NE (document.find ("<?"), std::string::npos);
            ++endless;
            continue;
        }

        // Where the framework reads beyond the text, its answer is undefined, so the text is
        // counted and skipped.
        if (frameworkReadsPastTheEnd (document))
        {
            ++unanswerable;
            continue;
        }

        const auto expected = framework (document);
        // ASSERT stops at the first mismatch, leaving that text's index and bytes in the trace.
        ASSERT_EQ (reader (document), expected);
        // The ternary picks the counter to increment: malformed when the framework found no
        // element, elements otherwise.
        ++(expected == std::vector<std::string>{ "none" } ? malformed : elements);
    }

    // The texts are varied enough: each outcome comes up many times.
    EXPECT_GT (elements, 3000);
    EXPECT_GT (malformed, 3000);
    EXPECT_GT (endless, 30);
    // Unanswerable texts must stay a small share, so the comparison still covers most of the
    // 30000.
    EXPECT_LT (unanswerable, 1000);
}

//==============================================================================
TEST (StateElementReader, BlocksThePluginWritesRestoreAsBefore)
{
    const test::Watchdog watchdog (120000, test::failTheRun ("the round trips"));
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "song.mid");

    // The values include line breaks, entities, quotes, non-ASCII text, control characters and
    // 10000 characters of markup. All go into string attributes that the writer must escape.
    const std::vector<juce::String> oddTexts{
        "",
        "Plain",
        juce::String::fromUTF8 ("Line\nbreak\r\ntab\t & \"quotes\" 'apos' <tag> &amp; &#65; ]]> --> ?>"),
        juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9 \xe6\x97\xa5\xe6\x9c\xac"),
        juce::String::fromUTF8 ("\x01\x02\x1f\x7f control"),
        juce::String::repeatedString ("&<\"'>", 2000),
    };

    for (const auto& odd : oddTexts)
    {
        SCOPED_TRACE (printable (odd.toStdString()));

        QuindleAudioProcessor processor;
        test::loadIntoState (processor.state, fixture);
        // Strings and parameters are both moved off their defaults, so the round trip has
        // something to carry.
        processor.state.midiPath = "/music/" + odd + "/song.mid";
        processor.state.presetName = odd;
        processor.state.lastBrowsedDirectory = juce::File ("/music/" + odd);
        processor.state.sliceSize->setValue (0.125f);
        processor.state.transposeSemitones->setValue (-7.0f);
        processor.state.channelFlags.getFlag (3)->setValue (1.0f);

        juce::MemoryBlock block;
        processor.getStateInformation (block);

        // The reader gives exactly the framework's element: all 135 attributes, byte for byte.
        const std::string text (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9);
        ASSERT_EQ (reader (text), framework (text));
        // 136 lines: the tag line plus one line per attribute, 135 in all, so no attribute name
        // repeats.
        ASSERT_EQ (reader (text).size(), 136u);

        // A restore gives the state the framework's parser gave, and saves the same block again.
        QuindleAudioProcessor restored;
        restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

        // The expected state: the defaults, with the framework's own parse of the same text loaded
        // on top.
        QuindleState before ("Quindle");
        before.reset (true, false);
        const auto parsed = juce::XmlDocument (textOf (text)).getDocumentElement();
        before.loadStateXml (parsed.get());

        EXPECT_EQ (test::describeState (restored.state), test::describeState (before));
        // The restored state also matches the state that was saved.
        EXPECT_EQ (test::describeState (restored.state), test::describeState (processor.state));

        juce::MemoryBlock again;
        restored.getStateInformation (again);
        // Saving the restored state gives the same bytes, so the restore lost nothing.
        EXPECT_EQ (again, block);
    }
}

} // namespace bf
