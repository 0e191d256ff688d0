#include "LxdCompress.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <string.h>

#include "cx/cx_api.h"
#include "cx/memo_value.h"
#include "lxu/codepage.h"
#include "lxu/compress_progress.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

struct LxdCompress::EntryPoints {
    decltype(&::cxInit) cxInit;
    decltype(&::cxCleanup) cxCleanup;
    decltype(&::cxRegisterFunction) cxRegisterFunction;
    decltype(&::cxIsArchive) cxIsArchive;
    decltype(&::cxOpenArchive) cxOpenArchive;
    decltype(&::cxProcessArchive) cxProcessArchive;
    decltype(&::cxCloseArchive) cxCloseArchive;
    decltype(&::cxExtract) cxExtract;
    decltype(&::cxOpenFile) cxOpenFile;
    decltype(&::cxFirst) cxFirst;
    decltype(&::cxNext) cxNext;
    decltype(&::cxCloseFile) cxCloseFile;
    decltype(&::cxBuf2BufInit) cxBuf2BufInit;
    decltype(&::cxBuf2BufCompress) cxBuf2BufCompress;
    decltype(&::cxBuf2BufExpand) cxBuf2BufExpand;
    decltype(&::cxBuf2BufClose) cxBuf2BufClose;
    decltype(&::cxAdd) cxAdd;
    decltype(&::cxSetPassword) cxSetPassword;
    decltype(&::cxCopyFile) cxCopyFile;
    decltype(&::cxWriteHeader) cxWriteHeader;
    decltype(&::cxReadHeader) cxReadHeader;
    decltype(&::cxEntrySize64) cxEntrySize64;
};

namespace {

constexpr const char* kModuleNames[2] = {"VoDizav.dll", "VoDizav2.dll"};

// Whether a live compressor holds the copy of a slot.
std::atomic<bool>& SlotInUse(int slot) {
    static std::atomic<bool> inUse[2];
    return inUse[slot];
}

template <class F> bool Bind(HMODULE module, const char* name, F& entry) {
    entry = reinterpret_cast<F>(GetProcAddress(module, name));
    return entry != nullptr;
}

#define LXD_BIND(name) Bind(module, #name, cx->name)

// The library's narrow text of a wide text; nothing when a character has no 1252 byte or is a zero.
std::optional<std::string> ToNarrow(const std::wstring& text) {
    if (text.find(L'\0') != std::wstring::npos) return std::nullopt;
    std::string narrow = WstringToPChar(text);
    if (PCharToWstring(narrow) != text) return std::nullopt;
    return narrow;
}

// The narrow form of a path that is read: its existing spelling when it differs only in case.
std::optional<std::string> ExistingPath(const std::wstring& path) { return ToNarrow(lxu::ResolvePath(path)); }
// The narrow form of a path that is written: the existing spelling of its leading part.
std::optional<std::string> TargetPath(const std::wstring& path) { return ToNarrow(lxu::ResolvePathPrefix(path)); }

// The archive library's progress function is registered for the length of one run.
class ProgressScope {
public:
    explicit ProgressScope(decltype(&::cxRegisterFunction) reg) : m_register(reg) {
        m_register(cx::kProgressFunctionId, GetCompressProgressFunction());
    }
    ~ProgressScope() { m_register(cx::kProgressFunctionId, nullptr); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    decltype(&::cxRegisterFunction) m_register;
};

} // namespace

LxdCompress::LxdCompress() {
    for (int slot = 0; slot < 2; ++slot) {
        bool expected = false;
        if (!SlotInUse(slot).compare_exchange_strong(expected, true)) continue;
        HMODULE module = LoadLibraryA(kModuleNames[slot]);
        auto cx = std::make_unique<EntryPoints>();
        bool bound = module && LXD_BIND(cxInit) && LXD_BIND(cxCleanup) && LXD_BIND(cxRegisterFunction) &&
                     LXD_BIND(cxIsArchive) && LXD_BIND(cxOpenArchive) && LXD_BIND(cxProcessArchive) &&
                     LXD_BIND(cxCloseArchive) && LXD_BIND(cxExtract) && LXD_BIND(cxOpenFile) && LXD_BIND(cxFirst) &&
                     LXD_BIND(cxNext) && LXD_BIND(cxCloseFile) && LXD_BIND(cxBuf2BufInit) &&
                     LXD_BIND(cxBuf2BufCompress) && LXD_BIND(cxBuf2BufExpand) && LXD_BIND(cxBuf2BufClose) &&
                     LXD_BIND(cxAdd) && LXD_BIND(cxSetPassword) && LXD_BIND(cxCopyFile) && LXD_BIND(cxWriteHeader) &&
                     LXD_BIND(cxReadHeader) && LXD_BIND(cxEntrySize64);
        if (!bound) {
            // A copy that cannot be loaded or lacks an entry point is never called.
            if (module) FreeLibrary(module);
            SlotInUse(slot) = false;
            return;
        }
        m_slot = slot;
        m_module = module;
        m_cx = std::move(cx);
        m_cx->cxInit();
        return;
    }
}

#undef LXD_BIND

LxdCompress::~LxdCompress() {
    if (!m_cx) return;
    m_cx->cxCleanup();
    m_cx.reset();
    FreeLibrary(m_module);
    SlotInUse(m_slot) = false;
}

std::int32_t LxdCompress::GetSlot() const { return m_cx ? m_slot : -1; }

bool LxdCompress::CompressDir(std::wstring folder, std::wstring& archive) {
    if (!m_cx) return false;
    std::wstring source = lxu::ResolvePath(folder);
    // The folder must be there (where its archive attribute would have been cleared).
    if (!DirectoryExists(source)) return false;
    std::wstring fileSpec = source;
    AddDirSeparator(fileSpec);
    AddAllFilesWildcard(fileSpec);
    auto narrowSpec = ToNarrow(fileSpec);
    auto target = TargetPath(archive);
    if (!narrowSpec || !target) return false;
    // Callers rely on the old archive being gone even when packing then fails.
    if (m_cx->cxIsArchive(target->c_str()) != cx::kNoSuchFile && !DeleteOneFile(PCharToWstring(*target)))
        return false;
    ProgressScope progress(m_cx->cxRegisterFunction);
    bool result = m_cx->cxOpenArchive(target->c_str(), cx::kModeProcess) >= 0 && m_cx->cxAdd(narrowSpec->c_str()) >= 0;
    if (result) {
        short run = m_cx->cxProcessArchive();
        result = run >= 0 && run != 30 && run != 31;
    }
    m_cx->cxCloseArchive();
    return result;
}

bool LxdCompress::DecompressTable(const std::wstring& archive, const std::wstring& table, const std::wstring& folder) {
    if (!m_cx || table.empty()) return false;
    std::wstring fileSpec = archive;
    AddDirSeparator(fileSpec);
    fileSpec += table;
    AddFileExtentionWildcard(fileSpec);
    auto source = ExistingPath(archive);
    auto narrowSpec = ToNarrow(fileSpec);
    auto target = TargetPath(folder);
    if (!source || !narrowSpec || !target) return false;
    std::wstring closing = PCharToWstring(*target);
    CloseAllTablesFromPath(closing); // parked tables there would keep the replaced files' contents
    bool result = m_cx->cxOpenArchive(source->c_str(), cx::kModeProcess) >= 0 &&
                  m_cx->cxExtract(narrowSpec->c_str(), target->c_str()) >= 0 && m_cx->cxProcessArchive() == cx::kOk;
    m_cx->cxCloseArchive();
    return result;
}

bool LxdCompress::DecompressAll(const std::wstring& archive, const std::wstring& folder) {
    if (!m_cx) return false;
    std::wstring fileSpec = folder;
    AddDirSeparator(fileSpec);
    AddAllFilesWildcard(fileSpec);
    auto source = ExistingPath(archive);
    auto narrowSpec = ToNarrow(fileSpec);
    auto target = TargetPath(folder);
    if (!source || !narrowSpec || !target) return false;
    std::wstring closing = PCharToWstring(*target);
    CloseAllTablesFromPath(closing);
    ProgressScope progress(m_cx->cxRegisterFunction);
    bool result = m_cx->cxOpenArchive(source->c_str(), cx::kModeProcess) >= 0 &&
                  m_cx->cxExtract(narrowSpec->c_str(), target->c_str()) >= 0 && m_cx->cxProcessArchive() >= 0;
    m_cx->cxCloseArchive();
    return result;
}

bool LxdCompress::GetTotalSize(std::wstring archive, std::uint32_t& total) {
    std::uint64_t whole = 0;
    bool ok = GetTotalSize64(std::move(archive), whole);
    total = static_cast<std::uint32_t>(std::min<std::uint64_t>(whole, 0xFFFFFFFFu));
    return ok;
}

bool LxdCompress::GetTotalSize64(std::wstring archive, std::uint64_t& total) {
    total = 0;
    if (!m_cx) return false;
    auto source = ExistingPath(archive);
    if (!source) return false;
    std::int32_t handle = m_cx->cxOpenFile(source->c_str(), cx::kModeRead);
    if (handle < 0) return false;
    cxHeader_tag record{};
    cx::SetField32(&record, cx::kSourceHandle, static_cast<std::uint32_t>(handle));
    for (std::int8_t r = m_cx->cxFirst(&record); r == 0; r = m_cx->cxNext(&record)) {
        std::int64_t size = m_cx->cxEntrySize64(&record);
        std::uint64_t entry = size >= 0 ? std::uint64_t(size) : cx::GetField32(&record, cx::kEntrySize);
        total = total > UINT64_MAX - entry ? UINT64_MAX : total + entry;
    }
    m_cx->cxCloseFile(handle);
    return true;
}

bool LxdCompress::SetPassword(std::wstring password) {
    auto narrow = m_cx ? ToNarrow(password) : std::nullopt;
    bool result = narrow && m_cx->cxSetPassword(narrow->c_str()) == cx::kOk;
    // The copies made here are wiped; the library keeps the only one.
    if (narrow && !narrow->empty()) explicit_bzero(narrow->data(), narrow->size());
    if (!password.empty()) explicit_bzero(password.data(), password.size() * sizeof(wchar_t));
    return result;
}

bool LxdCompress::CopyFileA(std::wstring from, std::wstring to) {
    if (!m_cx) return false;
    auto source = ExistingPath(from);
    auto target = TargetPath(to);
    if (!source || !target) return false;
    std::int32_t in = m_cx->cxOpenFile(source->c_str(), cx::kModeRead);
    if (in < 0) return false;
    std::int32_t out = m_cx->cxOpenFile(target->c_str(), cx::kModeCreate);
    if (out < 0) {
        m_cx->cxCloseFile(in);
        return false;
    }
    cxHeader_tag record{};
    cx::SetField32(&record, cx::kSourceHandle, static_cast<std::uint32_t>(in));
    while (m_cx->cxReadHeader(&record) >= 0) {
        if (m_cx->cxCopyFile(in, out, &record) < 0) {
            m_cx->cxCloseFile(in);
            m_cx->cxCloseFile(out); // a failed copy is dropped, not written
            return false;
        }
    }
    m_cx->cxCloseFile(in);
    cx::SetEntryName(&record, "");
    cx::SetField32(&record, cx::kDestHandle, static_cast<std::uint32_t>(out));
    m_cx->cxWriteHeader(&record);
    return m_cx->cxCloseFile(out) >= 0;
}

bool LxdCompress::CompressBuf2Buf(char*& out, std::int32_t& outLength, const char* in, std::int32_t inLength) const {
    outLength = 0;
    if (!in || inLength <= 0) return true;
    if (!m_cx || m_cx->cxBuf2BufInit() < 0) return false;
    char* buffer = new (std::nothrow) char[std::size_t(inLength)];
    if (!buffer) return false;
    std::int32_t c = m_cx->cxBuf2BufCompress(in, buffer, inLength);
    m_cx->cxBuf2BufClose();
    out = buffer;
    outLength = c > 0 && c < inLength ? c : 0;
    return true;
}

bool LxdCompress::ExpandBuf2Buf(char*& out, std::int32_t outLength, const char* in, std::int32_t inLength) const {
    out = nullptr;
    if (!m_cx || m_cx->cxBuf2BufInit() < 0) return false;
    bool ok = cx::ExpandValue(out, outLength, in, inLength, m_cx->cxBuf2BufExpand);
    m_cx->cxBuf2BufClose();
    return ok;
}

bool LxdCompress::CompressToMemory(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t inLength) const {
    // Without a library copy the value is stored as it is, which every reader understands.
    bool compress = m_cx && m_cx->cxBuf2BufInit() >= 0;
    bool ok = cx::EncodeMemoValue(out, outLength, in, inLength, [&](const char* s, char* d, std::int32_t n) {
        return compress ? m_cx->cxBuf2BufCompress(s, d, n) : std::int32_t(0);
    });
    if (compress) m_cx->cxBuf2BufClose();
    return ok;
}

bool LxdCompress::DecompressFromMemory(char*& out, std::uint32_t& outLength, const char* in,
                                       std::uint32_t dataLength) const {
    bool started = m_cx && m_cx->cxBuf2BufInit() >= 0;
    bool ok = cx::DecodeMemoValue(out, outLength, in, dataLength, false,
                                  [&](const char* s, char* d, std::int32_t expanded, std::int32_t compressed) {
                                      return started ? m_cx->cxBuf2BufExpand(s, d, expanded, compressed)
                                                     : std::int32_t(cx::kFailed);
                                  });
    if (started) m_cx->cxBuf2BufClose();
    return ok;
}
