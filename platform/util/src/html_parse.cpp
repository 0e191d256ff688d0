/*
 * Walks HTML token by token and builds an output copy that the tag handlers can edit while it
 * grows. Input gathers in pending_, and Run takes the complete tokens from its front. A tag is
 * appended to output_ before its handler is called, so during the call it is the tail of the
 * buffer, currentTagLength_ long, and DeleteTag and the attribute methods edit it there. Text
 * comes in pieces through ProcessLine, closed by EndOfInput, or whole through ParseLine. An output
 * file is written once, at the end, from the finished buffer.
 */
#include "lxu/html_parse.h"

#include "html_scan.h"
#include "lxu/attrib_parse.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <system_error>

namespace html = lxu::html;

namespace {

std::filesystem::path OsPathOf(const char* narrow) {
    std::wstring wide;
    PCharToWstring(wide, narrow);
    return lxu::ToOsPath(wide);
}

// The attribute text written for a replaced value: double quotes, "&" and '"' escaped.
std::string QuotedValue(const std::string& value) {
    // The value is taken as plain text, so a reference already in it is escaped again: a&amp;b is
    // written as a&amp;amp;b.
    std::string out = "\"";
    for (char c : value) {
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// The name of a markup token: "!" or "?" and what follows up to a blank or ">".
std::string_view MarkupName(std::string_view text, bool comment) {
    if (comment) return "!--";
    // "<!DOCTYPE html>" gives "!DOCTYPE", so a tag list can name such markup. Comments share the
    // fixed name "!--", because text may follow the dashes without a blank.
    std::size_t end = 1;
    while (end < text.size() && !html::IsTagBlank(text[end]) && text[end] != '>') ++end;
    return text.substr(1, end - 1);
}

} // namespace

LxuHTMLParse::LxuHTMLParse(bool) {}

LxuHTMLParse::~LxuHTMLParse() { CloseFiles(); }

// Resets the state of one parse. The tag list and the open files stay, so both can be set up
// before the parse starts.
void LxuHTMLParse::Initialize() {
    output_.clear();
    pending_.clear();
    sequence_.clear();
    rawElement_.clear();
    dropRawText_ = false;
    currentTagLength_ = 0;
    lastListedEnd_ = 0;
    stack_.clear();
    commentFlag_ = aborted_ = paused_ = failed_ = false;
}

// Null selects all tags, while a list holding just its closing null selects none.
void LxuHTMLParse::SetTagList(const char* const* names) {
    tagList_.clear();
    allTags_ = names == nullptr;
    for (; names && *names; ++names) tagList_.emplace_back(*names);
}

bool LxuHTMLParse::Listed(std::string_view name) const {
    if (allTags_) return true;
    for (const auto& t : tagList_)
        if (Ieq(t, name)) return true;
    return false;
}

bool LxuHTMLParse::OpenFiles(const char* inputPath, const char* outputPath) {
    CloseFiles();
    if (inputPath) {
        input_ = std::fopen(OsPathOf(inputPath).c_str(), "rb");
        if (!input_) return false;
    }
    if (outputPath) {
        outputPath_ = OsPathOf(outputPath);
        outputTemp_ = outputPath_;
        // The output grows under a second name, "a.html.part" for "a.html", so a file already at
        // the final path stays as it is until the new one is complete.
        outputTemp_ += ".part";
        outputFile_ = std::fopen(outputTemp_.c_str(), "wb");
        if (!outputFile_) {
            CloseFiles();
            return false;
        }
    }
    return true;
}

void LxuHTMLParse::CloseFiles() {
    if (input_) std::fclose(input_);
    input_ = nullptr;
    // A file still open here was never finished by PrintOut, which clears the handle, so its
    // partial copy is removed. The error_code form keeps the removal from throwing, which matters
    // when the destructor calls this.
    if (outputFile_) {
        std::fclose(outputFile_);
        outputFile_ = nullptr;
        std::error_code ec;
        std::filesystem::remove(outputTemp_, ec);
    }
}

void LxuHTMLParse::Cleanup() {
    CloseFiles();
    Initialize();
    output_.shrink_to_fit();
    pending_.shrink_to_fit();
}

bool LxuHTMLParse::ParseFile() {
    if (!input_) return false;
    Initialize();
    std::string chunk(64 * 1024, '\0');
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), input_);
        if (got > 0) ProcessLine(chunk.substr(0, got));
        // A short read means end of file or a read error; ferror below tells them apart.
        if (got < chunk.size()) break;
    }
    if (std::ferror(input_)) failed_ = true;
    const bool written = EndOfInput();
    return written && !failed_;
}

bool LxuHTMLParse::ParseFile(const char* inputPath, const char* outputPath, char** tags) {
    SetTagList(tags);
    if (!OpenFiles(inputPath, outputPath)) return false;
    const bool ok = ParseFile();
    // The output has been renamed by now if all went well. With a null input path the parse
    // returned false at once, and this call removes the unused temporary file.
    CloseFiles();
    return ok;
}

bool LxuHTMLParse::ProcessLine(const std::wstring& text) { return ProcessLine(TagOfWstring(text)); }

bool LxuHTMLParse::ProcessLine(const std::string& text) {
    if (aborted_) return true;
    // Joins the new text to what the last call left over, so "<a hr" followed by "ef=x>" is read
    // as one tag. State is not reset here, unlike in ParseLine.
    pending_ += text;
    paused_ = false;
    Run(false);
    return !failed_;
}

bool LxuHTMLParse::ParseLine(const std::wstring& text) { return ParseLine(TagOfWstring(text)); }

bool LxuHTMLParse::ParseLine(const std::string& text) {
    Initialize();
    pending_ = text;
    return EndOfInput();
}

bool LxuHTMLParse::EndOfInput() {
    // No more input will come to wake a paused parse, so the loop resumes it until the input is
    // used up or the parse is aborted. It ends because each Run handles at least one token before
    // a pause can stop it.
    do {
        paused_ = false;
        Run(true);
    } while (paused_ && !aborted_ && !pending_.empty());
    pending_.clear();
    return PrintOut() && !failed_;
}

void LxuHTMLParse::AbortFile() { aborted_ = true; }

void LxuHTMLParse::PauseFile() { paused_ = true; }

void LxuHTMLParse::StartComment() {}

void LxuHTMLParse::EndComment() {}

bool LxuHTMLParse::PrintOut() {
    if (!outputFile_) return true;
    const bool written = std::fwrite(output_.data(), 1, output_.size(), outputFile_) == output_.size();
    // Buffered bytes may reach the disk only at the close, so its result counts as much as that of
    // the write. The handle is cleared in both cases, as a stream must not be closed twice.
    const bool closed = std::fclose(outputFile_) == 0;
    outputFile_ = nullptr;
    std::error_code ec;
    if (written && closed) {
        std::filesystem::rename(outputTemp_, outputPath_, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(outputTemp_, ec);
    return false;
}

// The int is ignored here. A false result would abort the parse, since HandleText passes it on to
// Run.
bool LxuHTMLParse::AppendSequence(int) {
    output_ += sequence_;
    return true;
}

// Handles the complete tokens of the pending input; what is left waits for more input (or, at
// the end, is handled as the HTML5 tokenizer ends a cut-short construct).
void LxuHTMLParse::Run(bool atEnd) {
    // This view looks into pending_, so a handler must not feed or reset the parser while the loop
    // runs. Used bytes are erased after the loop for the same reason.
    const std::string_view in = pending_;
    std::size_t pos = 0;
    while (pos < in.size() && !aborted_ && !paused_) {
        if (!rawElement_.empty()) {
            // Inside script, style, title or textarea a "<b>" is plain text, so the search is for
            // the element's own end tag alone. Until that arrives, the whole content waits in
            // pending_.
            const std::size_t end = html::RawTextEnd(in, pos, rawElement_, atEnd);
            if (end == html::npos) break;
            if (end > pos && !dropRawText_ && !HandleText(in.substr(pos, end - pos), kRawText)) {
                aborted_ = true;
                break;
            }
            pos = end;
            if (dropRawText_ && pos < in.size()) { // its end tag goes with it
                const html::Token t = html::NextToken(in, pos, atEnd);
                // rawElement_ stays set and pos is already at the end tag, so the next Run finds
                // empty raw text and returns to this point.
                if (t.kind == html::TokenKind::NeedMore) break;
                pos += t.length;
            }
            rawElement_.clear();
            dropRawText_ = false;
            continue;
        }
        const html::Token t = html::NextToken(in, pos, atEnd);
        if (t.kind == html::TokenKind::NeedMore) break;
        const std::string_view text = in.substr(pos, t.length);
        pos += t.length;
        switch (t.kind) {
        case html::TokenKind::Text:
            if (!HandleText(text, kText)) aborted_ = true;
            break;
        case html::TokenKind::StartTag:
            // The offsets in t.tag count from the start of the input, not of the token. Only their
            // difference is used, and the name sits behind "<" here and behind "</" for an end
            // tag.
            HandleStartTag(text, text.substr(1, t.tag.nameEnd - t.tag.nameStart), t.tag.selfClosing);
            break;
        case html::TokenKind::EndTag:
            HandleEndTag(text, text.substr(2, t.tag.nameEnd - t.tag.nameStart));
            break;
        case html::TokenKind::Comment:
            HandleMarkup(text, true);
            break;
        case html::TokenKind::Markup:
            HandleMarkup(text, false);
            break;
        case html::TokenKind::Bogus:
            // Copied through without calling a handler.
            output_ += text;
            break;
        case html::TokenKind::NeedMore:
            break;
        }
        // Outside a handler there is no current tag, so a late attribute edit does nothing.
        currentTagLength_ = 0;
    }
    // After an abort the rest of the input is thrown away as well.
    pending_.erase(0, aborted_ ? pending_.size() : pos);
}

bool LxuHTMLParse::HandleText(std::string_view text, int mode) {
    sequence_.assign(text);
    currentTagLength_ = 0;
    return AppendSequence(mode);
}

void LxuHTMLParse::HandleStartTag(std::string_view text, std::string_view name, bool selfClosing) {
    output_ += text;
    currentTagLength_ = text.size();
    const std::string nameText(name);
    const bool listed = Listed(name);
    bool keep = true;
    if (listed) {
        commentFlag_ = false;
        keep = StartTag(nameText, std::string(text));
    }
    const bool raw = html::IsRawTextElement(name);
    if (!keep) {
        output_.resize(WriteLimit());
        currentTagLength_ = 0;
    }
    // Remembers where the content after this tag begins, for ReplaceSequence.
    if (listed) lastListedEnd_ = output_.size();
    if (raw) {
        rawElement_ = nameText;
        // A refused raw element loses its content and end tag too. It returns before the push
        // below, since no end tag will come to take it off the stack.
        dropRawText_ = !keep;
        if (!keep) return;
    }
    // The content start is taken after the handler ran, so it allows for a tag that was edited or
    // removed.
    if (!selfClosing && !html::IsVoidElement(name)) stack_.push_back({nameText, std::string(text), output_.size()});
}

void LxuHTMLParse::HandleEndTag(std::string_view text, std::string_view name) {
    output_ += text;
    currentTagLength_ = text.size();
    // Looks for the innermost open element of this name. With div, b and i open, "</b>" gives 2: i
    // is dropped, and b is popped after the handler. With no match open is 0, the stack stays as
    // it is and the handler gets empty content.
    std::size_t open = stack_.size();
    while (open > 0 && !Ieq(stack_[open - 1].name, name)) --open;
    if (open > 0) stack_.resize(open); // tags left open above it are closed with it
    if (Listed(name)) {
        std::string content;
        if (open > 0) {
            // A handler may have shortened the output since the element opened. Without the
            // minimum, the start could lie past the limit and the length would wrap round.
            const std::size_t from = std::min(stack_.back().contentStart, WriteLimit());
            content = output_.substr(from, WriteLimit() - from);
        }
        EndTag(std::string(name), content);
    }
    if (open > 0) stack_.pop_back();
}

void LxuHTMLParse::HandleMarkup(std::string_view text, bool comment) {
    output_ += text;
    currentTagLength_ = text.size();
    if (comment) StartComment();
    const std::string_view name = MarkupName(text, comment);
    // For a comment the handler call falls between StartComment and EndComment; a false result
    // takes the markup out of the output.
    if (Listed(name)) {
        commentFlag_ = false;
        if (!StartTag(std::string(name), std::string(text))) {
            output_.resize(WriteLimit());
            currentTagLength_ = 0;
        }
    }
    if (comment) EndComment();
}

// A second call, or a false result from the handler afterwards, removes nothing more, because the
// length is now zero.
void LxuHTMLParse::DeleteTag() {
    output_.resize(WriteLimit());
    currentTagLength_ = 0;
}

namespace {

// The current tag (the buffer's tail) with its attributes, and the first attribute of a name.
struct CurrentTag {
    // A view into output_, valid only until the buffer changes; callers take what they need from
    // it before they edit.
    std::string_view text;
    html::TagSpan span;
    std::size_t found = html::npos; // index in span.attributes
    const html::AttributeSpan* Found() const { return found == html::npos ? nullptr : &span.attributes[found]; }
};

CurrentTag FindAttribute(std::string_view tag, const std::string& name) {
    CurrentTag current{tag, {}, html::npos};
    std::size_t nameStart = 1;
    if (nameStart < tag.size() && tag[nameStart] == '/') ++nameStart;
    // The tokenizer does not collect attributes, so the tag is scanned again, which also picks up
    // earlier edits. Of duplicate attributes the first is found.
    current.span = html::ScanTag(tag, nameStart, true);
    for (std::size_t i = 0; i < current.span.attributes.size(); ++i) {
        const auto& a = current.span.attributes[i];
        if (LxuParseUtils::Ieq(tag.substr(a.nameStart, a.nameEnd - a.nameStart), name)) {
            current.found = i;
            break;
        }
    }
    return current;
}

} // namespace

void LxuHTMLParse::ReplaceAttribute(const std::string& name, const std::string& value, std::string* previous) {
    if (currentTagLength_ == 0) return;
    const std::size_t at = WriteLimit();
    const CurrentTag tag = FindAttribute(std::string_view(output_).substr(at), name);
    if (const html::AttributeSpan* a = tag.Found()) {
        if (previous)
            *previous = a->valueStart == html::npos ? std::string()
                                                     : std::string(tag.text.substr(a->valueStart, a->valueEnd - a->valueStart));
        const std::string written =
            std::string(tag.text.substr(a->nameStart, a->nameEnd - a->nameStart)) + "=" + QuotedValue(value);
        // Replaces name, value and old quotes together but keeps the name's spelling: setting href
        // to y turns HREF='x' into HREF="y".
        output_.replace(at + a->nameStart, a->end - a->nameStart, written);
    } else {
        if (previous) previous->clear();
        std::size_t insertAt = tag.span.close == html::npos ? tag.text.size() : tag.span.close;
        std::string written = " " + name + "=" + QuotedValue(value);
        // In "<br />" the insertion point moves from 5 to 4, and the blank at 3 serves as
        // separator, giving "<br id="x" />". In "<br/>" no blank precedes the slash, so the new
        // text brings its own.
        if (tag.span.selfClosing) { // before "/>", keeping a blank that stood before it
            --insertAt;
            if (insertAt > 0 && html::IsTagBlank(tag.text[insertAt - 1])) written = written.substr(1) + " ";
        }
        output_.insert(at + insertAt, written);
    }
    // Later edits in the same handler rely on this length to find the whole tag.
    currentTagLength_ = output_.size() - at;
}

void LxuHTMLParse::DeleteAttribute(const std::string& name) {
    if (currentTagLength_ == 0) return;
    const std::size_t at = WriteLimit();
    const CurrentTag tag = FindAttribute(std::string_view(output_).substr(at), name);
    const html::AttributeSpan* a = tag.Found();
    if (!a) return;
    // Takes the blanks before the attribute along, but never part of the tag name: removing href
    // from "<a href="x" id=y>" leaves "<a id=y>".
    std::size_t from = a->nameStart;
    while (from > tag.span.nameEnd && html::IsTagBlank(tag.text[from - 1])) --from;
    output_.erase(at + from, a->end - from);
    currentTagLength_ = output_.size() - at;
}

// Replaces what stands between the last listed start tag and the current tag. With "b" listed,
// passing "new" at the end tag of "<b>old</b>" gives "<b>new</b>". If no listed start tag came
// before, the replacement begins at the start of the output.
void LxuHTMLParse::ReplaceSequence(const std::string& text) {
    const std::size_t limit = WriteLimit();
    const std::size_t from = std::min(lastListedEnd_, limit);
    output_.replace(from, limit - from, text);
}
