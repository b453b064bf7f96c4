#pragma once
// Documents made like the manuals Debian ships as HTML: a title, a table of
// contents as a definition list of links, headings with anchors, paragraphs
// with entities and inline styles, lists, code in <pre> and tables, repeated
// up to a size.
#include <string>

inline std::string manualLikeDocument(size_t bytes)
{
    std::string html = "<html><head><title>Handbuch &mdash; Übersicht</title></head><body>\n<div class=\"toc\"><dl>\n";
    for (int i = 1; i <= 40; ++i)
        html += "<dt><a href=\"#s" + std::to_string(i) + "\">" + std::to_string(i) + ". Abschnitt</a></dt>\n";
    html += "</dl></div>\n";
    for (int i = 1; html.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        html += "<h2><a name=\"s" + n + "\"></a>" + n + ". Abschnitt &ndash; Grundlagen</h2>\n<a id=\"a" + n +
                "\"/>\n<p>Dieser Abschnitt beschreibt die <b>Optionen</b> des Programms, ihre <i>Voreinstellungen</i> "
                "und das Verhalten bei Fehlern&nbsp;&#8230; Siehe auch <a href=\"#s" + n +
                "\"><code>--help</code></a> und die Datei <tt>~/.config/app.conf</tt> f&uuml;r Einzelheiten.</p>\n"
                "<ul>\n  <li><p>Erster Punkt mit etwas Text, der lang genug ist, um umzubrechen.</p></li>\n"
                "  <li><p>Zweiter Punkt &mdash; kurz.</p></li>\n</ul>\n"
                "<pre>\n$ app --option=wert datei.txt\n  Ausgabe: 42 Zeilen\n</pre>\n"
                "<table border=\"1\"><tr><th>Name<th>Wert\n<tr><td>tiefe<td>3\n<tr><td>breite<td>80\n</table>\n"
                "<blockquote><p>Hinweis: &lt;Eingaben&gt; werden &quot;wörtlich&quot; genommen.</p></blockquote>\n";
    }
    return html + "</body></html>\n";
}
