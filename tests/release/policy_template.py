#!/usr/bin/env python3
"""Checks the Group Policy template: the ADMX file and its English and
Japanese ADML files are well-formed XML, the template sets every value the
host and the library read under their policy key (named here as they are
in the code), and every text and presentation the template names is in
both language files.

  policy_template.py FOLDER   (installer/policy)"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

NS = "{http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions}"
KEY = r"Software\Policies\VELAROLL"
# Each value the code reads, and what the template must make of it.
VALUES = {
    "Autoscroll": "switch",
    "InWindow": "switch",
    "DoubleScroll": "switch",
    "NoPause": "switch",
    "DefaultConfig": "text",
}
LANGUAGES = ("en-US", "ja-JP")


def main():
    folder = sys.argv[1]
    faults = []
    try:
        admx = ElementTree.parse(os.path.join(folder, "VELAROLL.admx")).getroot()
    except ElementTree.ParseError as error:
        print("VELAROLL.admx: %s" % error)
        return 1
    found = {}
    for policy in admx.iter(NS + "policy"):
        if policy.get("key") != KEY:
            faults.append("policy %s: key %s" % (policy.get("name"), policy.get("key")))
        if policy.get("valueName"):
            enabled = policy.find(NS + "enabledValue/" + NS + "decimal")
            disabled = policy.find(NS + "disabledValue/" + NS + "decimal")
            if enabled is None or disabled is None or enabled.get("value") != "1" \
                    or disabled.get("value") != "0":
                faults.append("policy %s: not 1 when enabled and 0 when disabled" % policy.get("name"))
            found[policy.get("valueName")] = "switch"
        for text in policy.iter(NS + "text"):
            if text.get("expandable") != "true":
                faults.append("policy %s: its text is not expandable" % policy.get("name"))
            found[text.get("valueName")] = "text"
    for name, kind in sorted(VALUES.items()):
        if found.get(name) != kind:
            faults.append("value %s: %s in the template, read as a %s" % (name, found.get(name), kind))
    for name in sorted(set(found) - set(VALUES)):
        faults.append("value %s: in the template, read by nothing" % name)

    source = open(os.path.join(folder, "VELAROLL.admx"), encoding="utf-8").read()
    strings = set(re.findall(r"\$\(string\.([A-Za-z0-9_]+)\)", source))
    presentations = set(re.findall(r"\$\(presentation\.([A-Za-z0-9_]+)\)", source))
    text_ids = {text.get("id") for text in admx.iter(NS + "text")}
    for language in LANGUAGES:
        name = os.path.join(language, "VELAROLL.adml")
        try:
            adml = ElementTree.parse(os.path.join(folder, name)).getroot()
        except ElementTree.ParseError as error:
            faults.append("%s: %s" % (name, error))
            continue
        defined = {s.get("id") for s in adml.iter(NS + "string") if (s.text or "").strip()}
        for missing in sorted(strings - defined):
            faults.append("%s: no text %s" % (name, missing))
        shown = {p.get("id"): p for p in adml.iter(NS + "presentation")}
        for missing in sorted(presentations - set(shown)):
            faults.append("%s: no presentation %s" % (name, missing))
        boxes = {box.get("refId") for p in shown.values() for box in p}
        for missing in sorted(text_ids - boxes):
            faults.append("%s: no box for the text %s" % (name, missing))
    for fault in faults:
        print(fault)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
