/*
 * Feeds TXmlDocument::Parse documents whose DOCTYPE declares entities or points to an outside DTD,
 * then inspects the text and attributes that reach the parsed tree. A refused document also
 * satisfies both tests, so the checks on content run just for a document that did parse.
 */
#include "framework/core/XmlDocument.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// A data file must never make the game read another file or reach the network: external entities and external
// DTDs stay unread, whatever the document declares.
TEST(XmlDocumentTest, ExternalEntitiesAndDocumentTypesAreNeverRead)
{
    TTempFolder folder;
    const std::string secret = folder.Write("secret.txt", "SECRET-CONTENT");
    // No document in the table refers to fromDtd or writes the attribute extra. The default for
    // extra is therefore what gives away that this DTD was read: the element would then carry
    // SECRET-DEFAULT instead of an empty value.
    const std::string dtd = folder.Write("defaults.dtd", "<!ENTITY fromDtd \"SECRET-FROM-DTD\">\n"
                                                         "<!ATTLIST text extra CDATA \"SECRET-DEFAULT\">\n");
    struct TCase
    {
        std::string what;
        std::string document;
    };
    const TCase cases[] = {
        {"external general entity",
         "<!DOCTYPE texts [<!ENTITY leak SYSTEM \"file://" + secret + "\">]>\n"
         "<texts><text key=\"a\">before &leak; after</text></texts>"},
        {"external parameter entity",
         "<!DOCTYPE texts [<!ENTITY % remote SYSTEM \"file://" + dtd + "\"> %remote;]>\n"
         "<texts><text key=\"a\">before after</text></texts>"},
        {"external document type",
         "<!DOCTYPE texts SYSTEM \"file://" + dtd + "\">\n"
         "<texts><text key=\"a\">before after</text></texts>"},
        {"network document type",
         "<!DOCTYPE texts SYSTEM \"http://127.0.0.1:9/never.dtd\">\n"
         "<texts><text key=\"a\">before after</text></texts>"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TResult<TXmlDocument> parsed = TXmlDocument::Parse(c.document, "t.xml");
        // Refusing the file is as good as ignoring the entity; reading it is not.
        if (!parsed)
            continue;
        const TXmlElement text = parsed->Root().Children().at(0);
        EXPECT_EQ(text.Text().find("SECRET"), std::string::npos) << text.Text();
        EXPECT_EQ(text.Attribute("extra"), "");
    }
}

TEST(XmlDocumentTest, NestedEntityExpansionIsRefusedOrBounded)
{
    // Each level refers ten times to the level below. With 29 characters in e0, e1 expands to 290
    // and e9 to 29,000,000,000, although the document itself stays under a kilobyte.
    std::string document = "<!DOCTYPE texts [<!ENTITY e0 \"ha ha ha ha ha ha ha ha ha ha\">\n";
    for (int level = 1; level <= 9; ++level)
    {
        const std::string previous = "&e" + std::to_string(level - 1) + ";";
        std::string value;
        for (int copy = 0; copy < 10; ++copy)
            value += previous;
        document += "<!ENTITY e" + std::to_string(level) + " \"" + value + "\">\n";
    }
    document += "]>\n<texts><text key=\"a\">&e9;</text></texts>";
    const TResult<TXmlDocument> parsed = TXmlDocument::Parse(document, "laughs.xml");
    if (parsed)
    {
        // The bound is 64 * 1,048,576 = 67,108,864 bytes, far below the full expansion, so a
        // parser that cuts the expansion short still passes.
        EXPECT_LT(parsed->Root().Children().at(0).Text().size(), 64u << 20);
    }
}
