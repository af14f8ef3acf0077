#include "config/section_reading.h"

#include <windows.h>

#include "core/shared_settings.h"

static const char kNoEntries[2] = {0, 0};

void ReadSection(const char* section, ProfileSection* read) {
    read->text = kNoEntries;
    read->count = 0;
    HANDLE heap = GetProcessHeap();
    for (unsigned long size = kSectionFirstSize; size != 0; size = NextSectionSize(size)) {
        char* text = (char*)HeapAlloc(heap, 0, size);
        if (!text) return;
        text[0] = '\0';
        DWORD count = GetPrivateProfileSectionA(section, text, size, g_shared.configPath);
        if (SectionReadingFits(count, size, text[0])) {
            read->text = text;
            read->count = count;
            return;
        }
        if (NextSectionSize(size) == 0) {
            *read = WholeEntriesOfCutSection(text, count);
            return;
        }
        HeapFree(heap, 0, text);
    }
}

void ReadKeySection(uint32_t generation, ProfileSection* read) {
    if (__atomic_load_n(&g_shared.loadedSettingsGeneration, __ATOMIC_ACQUIRE) == generation) {
        char* text = (char*)HeapAlloc(GetProcessHeap(), 0, kKeySectionSize);
        if (text) {
            uint32_t count = CopyPublishedKeySection(&g_shared.tables, text);
            if (count != kKeySectionNotHeld) {
                read->text = text;
                read->count = count;
                return;
            }
            HeapFree(GetProcessHeap(), 0, text);
        }
    }
    ReadSection("key", read);
}

void FreeSection(ProfileSection* read) {
    if (read->text != kNoEntries) HeapFree(GetProcessHeap(), 0, (void*)read->text);
    read->text = kNoEntries;
    read->count = 0;
}
