/*
 * Collects times and failures while a screenplay plays and turns them into JUnit XML. plan() lays
 * out the cases, enter() and fail() fill the one mCurrent points to, and end() closes it and
 * freezes the result, so a later enter(), fail() or end() changes nothing until the next plan().
 * toXml() and write() expect end() to have run, since the total time needs mEndTicks.
 */
#include "screenplay/GuiScreenplayReport.h"

#include <utf8.h>

#include <cstdio>
#include <fstream>
#include <sstream>

// Assigning a fresh object drops the times, failures and ended state of an earlier run.
void GuiScreenplayReport::plan(const std::string& suite, bool leadingSteps, const std::vector<std::string>& scenes)
{
    *this = GuiScreenplayReport();
    mSuite = suite;
    if (leadingSteps || scenes.empty())
        mCases.push_back(Case{suite});
    for (const std::string& title : scenes)
        mCases.push_back(Case{title});
}

void GuiScreenplayReport::enter(size_t index, Uint32 ticks)
{
    if (mEnded || index >= mCases.size())
        return;
    // The first entry also starts the clock of the whole run, and entering the current case again
    // keeps its start time. After enter(0, 100) and enter(1, 350), case 0 has lasted 250 ms.
    if (!mBegun) {
        mBegun = true;
        mStartTicks = ticks;
    } else if (index == mCurrent) {
        return;
    } else {
        mCases[mCurrent].endTicks = ticks;
    }
    mCurrent = index;
    mCases[index].started = true;
    mCases[index].startTicks = ticks;
}

void GuiScreenplayReport::fail(const std::string& message, const std::string& detail)
{
    if (mEnded || mCases.empty())
        return;
    // A failure may come before the first enter(); setting started makes toXml() list the case as
    // failed, not skipped.
    Case& c = mCases[mCurrent];
    c.started = true;
    if (c.failure.empty()) {
        c.failure = message;
        c.detail = detail;
    }
}

void GuiScreenplayReport::end(Uint32 ticks, const std::string& unfinished)
{
    if (mEnded)
        return;
    // A run that ends before it entered a case still gets case 0, with a time of 0.
    if (!mBegun)
        enter(0, ticks);
    bool failed = false;
    for (const Case& c : mCases)
        failed = failed || !c.failure.empty();
    // Has to come before mEnded is set, because fail() does nothing after that.
    if (!unfinished.empty() && !failed)
        fail(unfinished, "");
    if (!mCases.empty())
        mCases[mCurrent].endTicks = ticks;
    mEndTicks = ticks;
    mEnded = true;
}

void GuiScreenplayReport::loadFailed(const std::string& suite, const std::string& message)
{
    plan(suite, true, {});
    enter(0, 0);
    fail(message, "");
    end(0, "");
}

// XML 1.0 takes neither control characters nor broken UTF-8.
std::string GuiScreenplayReport::escapeXml(const std::string& text)
{
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::string out;
    for (const char c : valid) {
        // Line breaks and tabs become character references, as an XML parser would turn them into
        // spaces inside an attribute.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default:
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and end as '?'.
            out += ((unsigned char)c < 0x20) ? '?' : c;
        }
    }
    return out;
}

static std::string seconds(Uint32 ms)
{
    char text[32];
    snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    return text;
}

std::string GuiScreenplayReport::toXml() const
{
    int failures = 0, skipped = 0;
    for (const Case& c : mCases) {
        failures += !c.failure.empty();
        skipped += !c.started;
    }
    // Both enclosing elements carry these totals. The unsigned subtraction stays right when the
    // tick counter wraps once.
    const std::string counts = " tests=\"" + std::to_string(mCases.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"0\" skipped=\"" + std::to_string(skipped) +
                               "\" time=\"" + seconds(mEndTicks - mStartTicks) + "\"";
    const std::string suite = escapeXml(mSuite);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<testsuites name=\"" << suite << "\"" << counts << ">\n";
    xml << "  <testsuite name=\"" << suite << "\"" << counts << ">\n";
    for (const Case& c : mCases) {
        xml << "    <testcase name=\"" << escapeXml(c.name) << "\" classname=\"" << suite << "\" time=\""
            << seconds(c.started ? c.endTicks - c.startTicks : 0) << "\"";
        if (c.started && c.failure.empty()) {
            xml << "/>\n";
            continue;
        }
        xml << ">\n";
        if (!c.started)
            xml << "      <skipped message=\"nicht erreicht\"/>\n";
        else
            xml << "      <failure message=\"" << escapeXml(c.failure) << "\" type=\"Demo-Fehler\">"
                << escapeXml(c.detail.empty() ? c.failure : c.failure + "\n" + c.detail) << "</failure>\n";
        xml << "    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    return xml.str();
}

bool GuiScreenplayReport::write(const std::string& path) const
{
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    out << toXml();
    // Flushing before the check brings out write errors the buffer would still hide; a failed open
    // shows here too.
    out.flush();
    if (out)
        return true;
    SDL_Log("Demo: Bericht %s nicht schreibbar", path.c_str());
    return false;
}
