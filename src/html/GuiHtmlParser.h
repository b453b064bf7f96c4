#pragma once
// The forgiving one-pass parser of the HTML view's subset: any byte
// sequence gives a document; unknown tags are ignored, bytes outside ASCII
// delimiters pass through unchanged.
#include <SDL.h>

#include <map>
#include <string>

#include "html/HtmlDocument.h"

HtmlDocument GuiParseHtml(const std::string& html);

// The parser's helpers, exposed for tests.
std::string GuiHtmlDecodeText(const std::string& raw);  // entities, then white space collapsed
std::string GuiHtmlDecodeKeepingSpace(const std::string& raw);  // entities only
void GuiHtmlParseAttributes(const std::string& text, std::map<std::string, std::string>& out);
bool GuiHtmlParseHexColor(const std::string& text, SDL_Color& out);  // "#rrggbb" or "#rrggbbaa"
