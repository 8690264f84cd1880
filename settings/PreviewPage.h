// The page "プレビュー": the extensions whose files the menu program previews as text, and the largest
// width and height at which it previews an image.
#pragma once
#include "settings/SettingsPage.h"

class CPreviewPage : public CDialogClass<CPreviewPage, CSettingsPage> {
public:
    explicit CPreviewPage(const PageArgs& args);
    static void WriteDefaults(const CInstallContext& context, CRegistryKey& settings);

    void SetDefaults() override;
    bool Validate() override;
    void Save(CRegistryKey& settings) override;

private:
    void ShowExtensions(const char* extensions);
    void AddExtension();
    void DeleteExtension();
    void UpdateAddButton();
    void UpdateDeleteButton();
    int ListedLength() const;  // the extension list's length as saved, without its terminating zero
};

// Extensions are kept in lower case; only A to Z change, never the trail byte of a double-byte character.
void LowerExtension(char* text);
