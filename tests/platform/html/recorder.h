#pragma once
// A parser that records what reaches its handlers and changes nothing, and the pages the HTML
// tests share.
#include "lxu/html_parse.h"

#include <string>
#include <vector>

namespace htmltest {

struct Event {
    char kind; // 'S' start tag, 'E' end tag, 'T' text run, 'C' comment bracket
    std::string name, text;
    std::size_t depth;   // tag stack depth when the handler ran
    std::size_t offset;  // input offset of a start tag (output and input agree without edits)
};

class Recorder : public LxuHTMLParse {
public:
    bool StartTag(const std::string& name, const std::string& text) override {
        events.push_back({'S', name, text, TagStackDepth(), Output().size() - CurrentTagLength()});
        return true;
    }
    void EndTag(const std::string& name, const std::string& content) override {
        events.push_back({'E', name, content, TagStackDepth(), 0});
    }
    void StartComment() override { events.push_back({'C', "", "", TagStackDepth(), 0}); }
    bool AppendSequence(int mode) override {
        events.push_back({'T', mode == kRawText ? "raw" : "", std::string(CurrentSequence()), TagStackDepth(), 0});
        return LxuHTMLParse::AppendSequence(mode);
    }
    std::vector<Event> events;
};

// A page in the system's own form: markers, notes, paragraph markers, embedded media.
inline const std::string kOwnPage =
    "<HTML><HEAD><TITLE>Dog & cat</TITLE></HEAD>\r\n"
    "<BODY BGCOLOR=#FFFFFF><!**HOSAFA**><!p12>First <B>para</B>graph.<!p13>\r\n"
    "<EM CLASS = dotxt_s></EM>note<EM CLASS = dotxt_e></EM>\r\n"
    "<!EMBEDDED=7 FRAME=off WIDTH=20 HEIGHT=10 alt=\"Dog\"><!--a comment with <b>tags</b>-->\r\n"
    "<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:yellow\"><HIGH>lit</HIGH></SPAN>"
    "<A HREF=\"lq:57\">link</A> &amp; &#233; &nbsp; 5 < 6 <3 <!**sofkoteret**></BODY></HTML>\r\n";

// A page as found on the web.
inline const std::string kWebPage =
    "<!DOCTYPE html>\n<html lang=en><head><meta charset=\"utf-8\">"
    "<title>A <b>title</b> &amp; more</title>"
    "<style>p > a { color: red } /* </p> */</style>"
    "<script type=\"text/javascript\">var s = \"</div>\"; if (a < b && c > d) { x = '<a href=x>'; }</script>"
    "</head>\r\n<Body onLoad='init()'><p class=\"a > b\" data-x='q\"r' id=main>Text &copy; 2024\r\n"
    "<IMG SRC=pic.gif WIDTH=10 height=\"20\" alt='' /><br/><Input disabled type=checkbox>"
    "<a href=\"http://h/x?a=1&amp;b=2\" title=\">\">x</A><textarea>a </b> <i>\n</textarea>"
    "<?php echo 1; ?></ 3><!-- c -- d --><!---->"
    "<div\tclass=x\n>a<b>c</b></div></Body></html>";

} // namespace htmltest
