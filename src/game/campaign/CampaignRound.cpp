/*
 * Splits a level name into state file and round and looks the state up in the XML list, ignoring
 * case.
 */
#include "game/campaign/CampaignRound.h"

#include "framework/core/NumberReaders.h"
#include "framework/core/XmlDocument.h"

TCampaignRound TCampaignRound::Find(const std::string& statesPath, const std::string& levelName)
{
    TCampaignRound found;
    // The last dash is the one that counts, so "a-b-3" is round 3 of "a-b". A round outside 1 to
    // 10 leaves the answer at state 0.
    const size_t dash = levelName.rfind('-');
    if (dash == std::string::npos)
        return found;
    const std::string stateFile = ToLowerAscii(levelName.substr(0, dash));
    const int round = ReadInt(levelName.substr(dash + 1));
    TResult<TXmlDocument> states = TXmlDocument::Load(statesPath);
    if (!states || round < 1 || round > 10)
        return found;
    for (const TXmlElement& state : states->Root().Children())
        if (ToLowerAscii(state.Attribute("filename")) == stateFile)
        {
            found.state = ReadInt(state.Attribute("id"));
            found.round = round;
            found.stateName = Trim(state.Text());
        }
    return found;
}
