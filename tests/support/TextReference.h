#pragma once
// The whole text of a text control laid out in one continuous run into a
// flat list of records: what the control's per-paragraph records must read as.
#include <string>
#include <vector>

#include "text/GuiTextCtrl.h"
#include "text/GuiUtf8.h"

inline std::vector<CharMetrics> continuousLayout(const GuiTextCtrl& t)
{
    GuiTextLayout layout(t.mFace, t.mX, t.mY, t.mWidth, t.mWordWrap);
    std::vector<CharMetrics> out;
    layout.beginParagraph(layout.firstBaseline(), out);
    const std::string& s = t.getText();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t pos = 0; pos < s.size();) {
        FT_ULong cp = 0;
        pos += (size_t)read_utf8_char(p + pos, s.size() - pos, &cp);
        layout.add(cp, out);
    }
    if (!s.empty() && s.back() == '\n')
        out.push_back(CharMetrics{t.mX + GuiTextCtrl::kTextPadX, out.back().y + layout.lineHeight(), 0, ' '});
    return out;
}
