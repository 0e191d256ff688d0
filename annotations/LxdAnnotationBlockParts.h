#pragma once
// The pieces a note block and a style preview share: the template tokens, the content's markup
// and the message labels.
#include <string>

namespace lxd::note {

enum class Part {
    Icon,
    NoteName,
    NoteCreated,
    NoteCreatedLabel,
    NoteModified,
    PacketName,
    PacketCreated,
    PacketModified,
    PacketDescription,
    ButtonEdit,
    ButtonDelete,
    ButtonFormat,
    Author,
    AuthorLabel,
    Content,
};

// The template token of a part ("**HearaShem**" for the note's name, ...).
std::wstring Token(Part part);
// The note's content as block text: escaped, then line feeds as "<BR>" and tabs as nine
// non-breaking spaces.
std::wstring ContentMarkup(const std::wstring& content);
// The message text of the number, as wide text (empty when there is none).
std::wstring MessageLabel(int number);

} // namespace lxd::note
