// The compiled help file as Wine's HTML Help (hhctrl.ocx) opens it: the
// contents tree and the keyword index it shows are those the file holds,
// every entry of both names a page that opens from the file's storage, as
// hhctrl opens it, each contents entry's page bears the entry's name, and the tree reaches every topic a dialog asks for and the topics
// of the program's use.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <htmlhelp.h>
#include <objbase.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/help_tables.h"
#include "help_calls.h"

namespace {

std::wstring Wide(const std::string& text, UINT codePage) {
    int size = MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), 0, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), &wide[0], size);
    return wide;
}

std::wstring CompiledHelpFile() {
    std::string path = HelpFileBesideProgram();
    path.replace(path.rfind(".HLP"), 4, ".CHM");
    return Wide(path, CP_ACP);
}

// The storage of a compiled help file, as hhctrl.ocx opens it through
// itss.dll. No header declares it; its table begins with IUnknown's three
// entries, and only the opening of a storage is called here.
struct ITStorage;
struct ITStorageTable {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(ITStorage*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(ITStorage*);
    ULONG(STDMETHODCALLTYPE* Release)(ITStorage*);
    void* createDocfile;
    void* createDocfileOnLockBytes;
    void* isStorageFile;
    void* isStorageLockBytes;
    HRESULT(STDMETHODCALLTYPE* StgOpenStorage)(ITStorage*, const WCHAR* name, IStorage* priority,
                                                DWORD mode, SNB exclude, DWORD reserved,
                                                IStorage** opened);
};
struct ITStorage {
    const ITStorageTable* table;
};
const CLSID kItStorageClass = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID kItStorageInterface = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// A file inside the compiled help file, read from its storage as hhctrl
// reads the contents tree, the index and the pages; 0 when it does not open.
int ReadInside(const std::wstring& name, std::string* text) {
    ITStorage* storages = 0;
    if (FAILED(CoCreateInstance(kItStorageClass, 0, CLSCTX_INPROC_SERVER, kItStorageInterface,
                                (void**)&storages)))
        return 0;
    IStorage* storage = 0;
    IStream* stream = 0;
    if (SUCCEEDED(storages->table->StgOpenStorage(storages, CompiledHelpFile().c_str(), 0,
                                                  STGM_READ | STGM_SHARE_DENY_WRITE, 0, 0,
                                                  &storage))) {
        storage->OpenStream(name.c_str(), 0, STGM_READ, 0, &stream);
        storage->Release();
    }
    storages->table->Release(storages);
    if (!stream) return 0;
    text->clear();
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read) text->append(buffer, read);
    stream->Release();
    return 1;
}

// One entry of a contents or index file: its depth in the lists, its
// names (a keyword of several topics has one per topic after its own) and
// the pages it leads to.
struct SitemapEntry {
    int depth;
    std::vector<std::wstring> names;
    std::vector<std::wstring> locals;
};

std::string Value(const std::string& param) {
    size_t at = param.find("value=\"");
    if (at == std::string::npos) return "";
    at += 7;
    return param.substr(at, param.find('"', at) - at);
}

std::wstring Unescaped(std::wstring text) {
    const struct {
        const wchar_t* entity;
        const wchar_t* character;
    } entities[] = {{L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&#x27;", L"'"},
                    {L"&amp;", L"&"}};
    for (const auto& e : entities)
        for (size_t at; (at = text.find(e.entity)) != std::wstring::npos;)
            text.replace(at, wcslen(e.entity), e.character);
    return text;
}

// The entries of a sitemap file (Shift-JIS, the file's language).
std::vector<SitemapEntry> SitemapEntries(const std::string& text) {
    std::vector<SitemapEntry> entries;
    int depth = 0;
    size_t at = 0;
    while (true) {
        size_t object = text.find("<object type=\"text/sitemap\">", at);
        for (size_t ul = text.find("<ul>", at); ul < object; ul = text.find("<ul>", ul + 1)) ++depth;
        for (size_t ul = text.find("</ul>", at); ul < object; ul = text.find("</ul>", ul + 1))
            --depth;
        if (object == std::string::npos) break;
        size_t end = text.find("</object>", object);
        SitemapEntry entry = {depth, {}, {}};
        for (size_t param = text.find("<param ", object); param < end;
             param = text.find("<param ", param + 1)) {
            std::string tag = text.substr(param, text.find('>', param) - param);
            std::wstring value = Unescaped(Wide(Value(tag), 932));
            if (tag.find("name=\"Name\"") != std::string::npos) entry.names.push_back(value);
            if (tag.find("name=\"Local\"") != std::string::npos) entry.locals.push_back(value);
        }
        entries.push_back(entry);
        at = end;
    }
    return entries;
}

// The text of a page's <title>.
std::wstring PageTitle(const std::string& page) {
    size_t start = page.find("<title>");
    if (start == std::string::npos) return L"";
    start += 7;
    return Unescaped(Wide(page.substr(start, page.find("</title>", start) - start), 932));
}


// The items of hhctrl's contents tree in order, each with its depth: the
// tree view lives in this process, so its texts are read directly.
void TreeItems(HWND tree, HTREEITEM item, int depth, std::vector<std::pair<int, std::wstring>>* out) {
    for (; item; item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
        wchar_t text[256] = L"";
        TVITEMW data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 256;
        SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&data);
        out->push_back({depth, text});
        TreeItems(tree, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item),
                  depth + 1, out);
    }
}

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const int count = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = L"";
        LVITEMW data = {};
        data.iSubItem = 0;
        data.pszText = text;
        data.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, i, (LPARAM)&data);
        items.push_back(text);
    }
    return items;
}

typedef HWND(WINAPI* HtmlHelpWProc)(HWND, LPCWSTR, UINT, DWORD_PTR);

class CompiledHelp : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CoInitialize(0);
        HMODULE control = LoadLibraryA("hhctrl.ocx");
        ASSERT_TRUE(control);
        htmlHelp_ = (HtmlHelpWProc)GetProcAddress(control, "HtmlHelpW");
        ASSERT_TRUE(htmlHelp_);
        std::string text;
        ASSERT_TRUE(ReadInside(L"VELAROLL.hhc", &text)) << "no contents file inside";
        contents_ = SitemapEntries(text);
        ASSERT_TRUE(ReadInside(L"VELAROLL.hhk", &text)) << "no index file inside";
        index_ = SitemapEntries(text);
    }
    static void TearDownTestSuite() {
        htmlHelp_(0, 0, HH_CLOSE_ALL, 0);
        CoUninitialize();
    }

    // The help window hhctrl opens on the file for command, pumped until it
    // shows what it loads; 0 when none opens.
    static HWND Open(UINT command) {
        HWND window = htmlHelp_(0, CompiledHelpFile().c_str(), command, 0);
        for (int i = 0; i < 20; ++i) {
            MSG msg;
            while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(50);
        }
        return window;
    }

    static HtmlHelpWProc htmlHelp_;
    static std::vector<SitemapEntry> contents_, index_;
};

HtmlHelpWProc CompiledHelp::htmlHelp_ = 0;
std::vector<SitemapEntry> CompiledHelp::contents_, CompiledHelp::index_;

TEST_F(CompiledHelp, TheHelpWindowShowsTheFilesContentsTree) {
    HWND window = Open(HH_DISPLAY_TOC);
    ASSERT_TRUE(window);
    HWND tree = DescendantWithClass(window, L"SysTreeView32");
    ASSERT_TRUE(tree) << "no contents tree in the help window";
    std::vector<std::pair<int, std::wstring>> shown;
    TreeItems(tree, (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0), 1, &shown);
    ASSERT_EQ(contents_.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(1u, contents_[i].names.size()) << i;
        EXPECT_EQ(contents_[i].names[0], shown[i].second) << i;
        EXPECT_EQ(contents_[i].depth, shown[i].first) << i;
    }
    // The contents page opens the tree, and the topics of the program's use
    // follow it at the top.
    const wchar_t* const top[] = {L"ヴェラロール ヘルプ", L"通知領域のアイコンとメニュー",
                                  L"一時停止", L"最近のマウスとWindowsのホイール",
                                  L"インストール", L"アップグレード", L"アンインストール"};
    for (size_t i = 0; i < sizeof top / sizeof top[0]; ++i) {
        ASSERT_LT(i, shown.size());
        EXPECT_EQ(std::make_pair(1, std::wstring(top[i])), shown[i]) << i;
    }
}

TEST_F(CompiledHelp, TheHelpWindowShowsTheFilesIndex) {
    HWND window = Open(HH_DISPLAY_INDEX);
    ASSERT_TRUE(window);
    HWND list = DescendantWithClass(window, L"SysListView32");
    ASSERT_TRUE(list) << "no index in the help window";
    std::vector<std::wstring> shown = ListItems(list);
    ASSERT_EQ(index_.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_FALSE(index_[i].names.empty()) << i;
        EXPECT_EQ(index_[i].names[0], shown[i]) << i;
    }
    for (const wchar_t* keyword : {L"一時停止", L"アンインストール", L"タッチパッド", L"設定ファイル"})
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), keyword)) << keyword;
}

TEST_F(CompiledHelp, EveryContentsEntryOpensThePageOfItsName) {
    ASSERT_FALSE(contents_.empty());
    for (const SitemapEntry& entry : contents_) {
        ASSERT_EQ(1u, entry.locals.size());
        std::string page;
        EXPECT_TRUE(ReadInside(entry.locals[0], &page)) << entry.locals[0];
        EXPECT_EQ(entry.names[0], PageTitle(page)) << entry.locals[0];
    }
}

TEST_F(CompiledHelp, EveryIndexEntryOpensItsPages) {
    ASSERT_FALSE(index_.empty());
    for (const SitemapEntry& entry : index_) {
        ASSERT_FALSE(entry.locals.empty()) << entry.names[0];
        // A keyword of several topics names each by its page's title.
        if (entry.locals.size() > 1) EXPECT_EQ(entry.locals.size() + 1, entry.names.size());
        for (size_t i = 0; i < entry.locals.size(); ++i) {
            std::string page;
            EXPECT_TRUE(ReadInside(entry.locals[i], &page)) << entry.locals[i];
            if (entry.locals.size() > 1) EXPECT_EQ(entry.names[i + 1], PageTitle(page));
        }
    }
}

TEST_F(CompiledHelp, TheContentsTreeReachesEveryTopic) {
    std::set<std::wstring> reached;
    for (const SitemapEntry& entry : contents_) reached.insert(entry.locals.begin(), entry.locals.end());
    std::vector<DWORD> numbers = {1, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007};
    for (const uint32_t* table : {kSettingsHelpTable, kKeySettingsHelpTable})
        for (const uint32_t* pair = table; pair[0]; pair += 2) numbers.push_back(pair[1]);
    for (DWORD number : numbers)
        EXPECT_EQ(1u, reached.count(L"topic" + std::to_wstring(number) + L".htm")) << number;
}

}  // namespace
