#include "config/ansi_upper_case.h"

void UpperCaseAnsi(char* text, LeadByteTest isLeadByte) {
    for (char* p = text; *p != '\0'; ++p) {
        if (isLeadByte((unsigned char)*p)) {
            if (p[1] == '\0') break;
            ++p;
        } else if (*p >= 'a' && *p <= 'z') {
            *p = (char)(*p - 'a' + 'A');
        }
    }
}
