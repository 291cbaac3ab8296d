/*
 * Turns parsed XML documents into plain lists, keeping the order of the elements. A wrong or
 * missing root is the one failure reported; elements with other names are skipped.
 */
#include "game/frontend/StoryFiles.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

#include <algorithm>

TResult<std::vector<TCaption>> ReadCaptions(const TXmlDocument& document, const std::string& rootName)
{
    const TXmlElement root = document.Root();
    // Only the document's side is put in lower case, so rootName itself must be given in lower
    // case.
    if (!root.Valid() || ToLowerAscii(root.Name()) != rootName)
        return TResult<std::vector<TCaption>>::Failure("Not an " + rootName + " file!");
    std::vector<TCaption> captions;
    for (const TXmlElement& lines : root.Children())
    {
        if (lines.Name() != "lines")
            continue;
        // Captions from several "lines" blocks run on in one list. An empty line is kept, so it
        // still takes up its time, and a time of -5 becomes 0.
        for (const TXmlElement& line : lines.Children())
            if (line.Name() == "line")
                captions.push_back({Trim(line.Text()), std::max(0, ReadInt(line.Attribute("time")))});
    }
    return captions;
}

TResult<std::vector<std::string>> ReadCredits(const TXmlDocument& document)
{
    const TXmlElement root = document.Root();
    if (!root.Valid() || ToLowerAscii(root.Name()) != "credits")
        return TResult<std::vector<std::string>>::Failure("Not a credits file!");
    std::vector<std::string> lines;
    for (const TXmlElement& credit : root.Children())
    {
        if (credit.Name() != "credit")
            continue;
        // One element can give up to three lines: title "Art" with the text "Cards" adds "*Art"
        // and then "Cards".
        if (const std::string title = Trim(credit.Attribute("title")); !title.empty())
            lines.push_back("*" + title);
        if (const std::string mainTitle = Trim(credit.Attribute("maintitle")); !mainTitle.empty())
            lines.push_back("**" + mainTitle);
        if (const std::string text = Trim(credit.Text()); !text.empty())
            lines.push_back(text);
    }
    return lines;
}
