#pragma once
// The HTML parser base: a streaming tokenizer over narrow (code page 1252) HTML text that calls a
// handler per token and passes every byte no handler changes through unchanged.
//
// Output model. Each token is appended to the narrow output buffer before its handler runs, so
// that while a tag's handler runs the tag is the buffer's last CurrentTagLength() bytes; the
// editing calls (DeleteTag, ReplaceAttribute, DeleteAttribute) change that tail in place. Text
// runs are appended through AppendSequence. PrintOut hands the buffer over once, at the end of a
// parse; its base form writes it to the output file given to OpenFiles.
//
// Tags reach StartTag / EndTag when their name is in the tag list (any case; no list: every
// tag). Comments reach StartTag named "!--" between StartComment and EndComment; other "<!" and
// "<?" markup is one token each, named "!" or "?" and what follows up to a blank or ">"
// ("<!**HOSAFA**>" is named "!**HOSAFA**").
//
// Tag stack. Every start tag but void elements, self-closed tags and markup is pushed, listed or
// not; StartTag runs before the push. An end tag pops back to the nearest open tag of its name
// (tags left open above it go first), EndTag running while that start tag is on top; an end tag
// without an open start tag pops nothing.
#include "lxu/export.h"
#include "lxu/parse_utils.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class LXU_API LxuHTMLParse : public LxuParseUtils {
public:
    // What AppendSequence is appending: ordinary text, or the content of script, style, title
    // and textarea elements (passed on as one run).
    enum SequenceMode : int { kText = 0, kRawText = 1 };

    struct OpenTag {
        std::string name; // as written
        std::string text; // the start tag's text as it stood in the input
        std::size_t contentStart; // output position just past the start tag
    };

    // The flag is kept for the callers that pass it; it changes nothing.
    explicit LxuHTMLParse(bool flag = false);
    LxuHTMLParse(const LxuHTMLParse&) = delete;
    LxuHTMLParse& operator=(const LxuHTMLParse&) = delete;

    virtual ~LxuHTMLParse();
    // Empties the buffer, the stack and the pending input and clears every flag (not the list).
    virtual void Initialize();
    // The names (null-terminated list) of the tags that reach the handlers; null: every tag.
    virtual void SetTagList(const char* const* names);
    // Opens the input file (null: the text comes through ParseLine / ProcessLine) and the output
    // file (null: none). The output is written under a temporary name beside it and renamed when
    // PrintOut has written it whole. False when a given file cannot be opened.
    virtual bool OpenFiles(const char* inputPath, const char* outputPath);
    // Closes both files; an output file never written whole is removed.
    virtual void CloseFiles();
    // Closes the files and frees the buffers.
    virtual void Cleanup();
    // Parses the whole input file; false without one, or when reading or writing fails.
    virtual bool ParseFile();
    // Sets the tag list, opens both files, parses and closes them.
    virtual bool ParseFile(const char* inputPath, const char* outputPath, char** tags);
    // Feeds a piece of text: complete tokens are handled, a token the piece cuts short waits for
    // the next piece (EndOfInput ends the text).
    virtual bool ProcessLine(const std::wstring& text);
    virtual bool ProcessLine(const std::string& text);
    // Parses a whole text from a fresh start and hands the output over (PrintOut); false when the
    // output file could not be written.
    virtual bool ParseLine(const std::wstring& text);
    virtual bool ParseLine(const std::string& text);
    // Drops the rest of the input: nothing after the current token reaches the output.
    virtual void AbortFile();
    // Stops handling tokens for the current piece; the rest is handled with the next piece.
    virtual void PauseFile();
    // A listed start tag; false drops it (for script and style, with their content and end tag).
    virtual bool StartTag(const std::string& name, const std::string& text) = 0;
    // A listed end tag; `content` is what was written since its start tag (empty when none is open).
    virtual void EndTag(const std::string& name, const std::string& content) = 0;
    virtual void StartComment();
    virtual void EndComment();
    // Hands the output buffer over; the base writes it to the output file, when one is open.
    virtual bool PrintOut();
    // Appends the current text run (CurrentSequence) to the buffer; false stops the parse.
    virtual bool AppendSequence(int mode);

    // Handles the text that waits after the last piece, then hands the output over (PrintOut).
    bool EndOfInput();

    // Edits of the current tag (while its handler runs).
    void DeleteTag();
    // Gives the attribute the value, written in double quotes with "&" and '"' escaped; a missing
    // attribute is added before the tag's ">". `previous`, when given, receives the old value as
    // written.
    void ReplaceAttribute(const std::string& name, const std::string& value, std::string* previous = nullptr);
    void DeleteAttribute(const std::string& name);
    // Replaces what was written since the end of the last listed start tag (up to the current
    // tag, when a tag handler calls it).
    void ReplaceSequence(const std::string& text);

    const std::string& Output() const { return output_; }
    std::string& Output() { return output_; }
    std::size_t CurrentTagLength() const { return currentTagLength_; }
    std::string CurrentTagText() const { return output_.substr(WriteLimit()); }
    std::string_view CurrentSequence() const { return sequence_; }
    std::size_t TagStackDepth() const { return stack_.size(); }
    const std::vector<OpenTag>& TagStack() const { return stack_; }
    // The text of the start tag on top of the stack (empty when none is open).
    std::string TopTagText() const { return stack_.empty() ? std::string() : stack_.back().text; }
    std::string TopTagName() const { return stack_.empty() ? std::string() : stack_.back().name; }
    // A flag for handlers to set; cleared before each start tag is handled.
    bool CommentFlag() const { return commentFlag_; }
    void SetCommentFlag(bool on) { commentFlag_ = on; }
    bool IsAborted() const { return aborted_; }

private:
    bool Listed(std::string_view name) const;
    void Run(bool atEnd);
    void HandleStartTag(std::string_view text, std::string_view name, bool selfClosing);
    void HandleEndTag(std::string_view text, std::string_view name);
    void HandleMarkup(std::string_view text, bool comment);
    bool HandleText(std::string_view text, int mode);
    // Where the current tag begins in the buffer (a handler may have cut the buffer shorter).
    std::size_t WriteLimit() const { return output_.size() > currentTagLength_ ? output_.size() - currentTagLength_ : 0; }

    std::vector<std::string> tagList_;
    bool allTags_ = true;
    std::string output_;
    std::string pending_;   // input not handled yet
    std::string sequence_;  // the text run being appended
    std::string rawElement_; // the element whose raw text comes next
    bool dropRawText_ = false;
    std::size_t currentTagLength_ = 0;
    std::size_t lastListedEnd_ = 0;
    std::vector<OpenTag> stack_;
    bool commentFlag_ = false;
    bool aborted_ = false;
    bool paused_ = false;
    bool failed_ = false;
    std::FILE* input_ = nullptr;
    std::FILE* outputFile_ = nullptr;
    std::filesystem::path outputPath_, outputTemp_;
};
