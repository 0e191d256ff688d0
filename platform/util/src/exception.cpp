#include "lxu/exception.h"

#include "lxu/codepage.h"

struct LxuException::Payload {
    eExceptionType type;
    std::wstring text;
    std::string what;
};

LxuException::LxuException(eExceptionType type, const std::wstring* text) {
    auto payload = std::make_shared<Payload>();
    payload->type = type;
    if (text) payload->text = *text;
    payload->what = "LxuException " + std::to_string(static_cast<std::int32_t>(type));
    if (!payload->text.empty()) payload->what += ": " + WstringToPChar(payload->text);
    payload_ = std::move(payload);
}

eExceptionType LxuException::GetType() const noexcept {
    return payload_->type;
}
const std::wstring& LxuException::GetText() const noexcept {
    return payload_->text;
}
const char* LxuException::what() const noexcept {
    return payload_->what.c_str();
}
