// The page framework shared by every settings page.
#include "settings/SettingsPage.h"

#include <cstdlib>

#include "common/RegistryKey.h"
#include "common/Text.h"
#include "settings/SettingsWindow.h"

bool CSettingsPage::InsertTabAndCreate(const PageArgs& args, DLGPROC procedure) {
    // Stored before anything else, because SettingsWindow() and CreateTooltips dereference it even
    // on a page whose template failed.
    m_settingsWindow = &args.window;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(args.caption);
    // The tab is inserted at tabIndex before the dialog is created, so the tab exists even when
    // creation fails.
    SendMessageA(args.tabControl, TCM_INSERTITEMA, args.tabIndex, reinterpret_cast<LPARAM>(&item));
    return CreateFromTemplate(args.instance, args.templateId, args.tabControl, procedure);
}

// Must follow InsertTabAndCreate, since it needs both m_window and the settings window pointer.
void CSettingsPage::CreateTooltips() { m_tooltips.Share(m_settingsWindow->Tooltips(), m_window, m_instance); }

// Only records the request; a second call replaces the first. The font is made in OnMessage on the
// first show.
void CSettingsPage::SetFontWhenShown(int id, int points, const char* face, int secondId) {
    m_fontIds[0] = id;
    m_fontIds[1] = secondId;
    m_fontPoints = points;
    m_fontFace = face;
}

INT_PTR CSettingsPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Only the first WM_SHOWWINDOW that shows the page (wp nonzero) acts. m_shown is set first, so
    // the work is never repeated.
    if (msg == WM_SHOWWINDOW && wp && !m_shown) {
        m_shown = true;
        if (m_fontFace != nullptr) {
            m_font = MakePointFont(m_window, m_fontPoints, m_fontFace);
            // Clearing the face marks the font as made, so it is created at most once.
            m_fontFace = nullptr;
            for (int id : m_fontIds)
                if (id != 0) m_controls.SetFont(id, m_font.Get(), true);
        }
        OnFirstShow();
    }
    // The message still goes to the base class after the first-show work.
    return CDialogWindow::OnMessage(msg, wp, lp);
}

// Worked example: with the row {A, BN_CLICKED}, a BN_CLICKED from A runs the handler and answers
// 0. An EN_CHANGE from A answers 1, and any notification from an unlisted control answers 0.
INT_PTR CSettingsPage::OnCommand(int id, int code) {
    bool known = false;
    for (int i = 0; i < m_commandCount; ++i) {
        const PageCommand& command = m_commands[i];
        if (command.id != id) continue;
        known = true;
        if (command.code != code) continue;
        // A row carries exactly one handler, the one its constructor filled; the other is null.
        if (command.handler != nullptr)
            (this->*command.handler)();
        else
            (this->*command.idHandler)(id);
        return 0;
    }
    return known ? 1 : 0;
}

void CSettingsPage::LoadValues(const CRegistryKey& settings, const PageValue* values, int count) {
    // The table is kept so that SetDefaults and Save walk the same rows later.
    m_values = values;
    m_valueCount = count;
    for (int i = 0; i < count; ++i) {
        const PageValue& value = values[i];
        // Each value starts from its default, so a missing or unreadable setting shows the
        // default.
        DWORD number = DefaultOf(value);
        if (value.kind == ValueKind::kCheck) {
            bool flag = number != 0;
            settings.ReadFlag(value.name, flag);
            number = flag ? 1 : 0;
        } else if (settings.ReadNumber(value.name, number)) {
            // A field shows a larger number cut, or as another: it would be saved so.
            bool field = value.kind == ValueKind::kUpDown || value.kind == ValueKind::kNumberEdit;
            if (field && number > value.range) number = DefaultOf(value);
        }
        ShowValue(value, number);
    }
}

void CSettingsPage::ShowValue(const PageValue& value, DWORD number) const {
    switch (value.kind) {
    case ValueKind::kCheck: m_controls.SetCheck(value.id, number != 0); break;
    case ValueKind::kRadio:  // a number of no button clears the whole group
        m_controls.SetRadio(value.id, static_cast<int>(value.range), static_cast<int>(number));
        break;
    case ValueKind::kComboIndex:  // an index past the end would leave an earlier selection
        m_controls.ComboSelect(value.id, number < value.range ? static_cast<int>(number) : -1);
        break;
    case ValueKind::kComboChoice: {
        int index = -1;
        // If a number appears among the choices more than once, the last matching item is
        // selected.
        for (DWORD i = 0; i < value.range; ++i)
            if (value.choices[i] == number) index = static_cast<int>(i);
        m_controls.ComboSelect(value.id, index);
        break;
    }
    case ValueKind::kUpDown: m_controls.UpDownSetPos(value.id, static_cast<int>(number)); break;
    case ValueKind::kNumberEdit: {
        char digits[16];
        // Sixteen bytes hold the ten digits of any 32-bit number, so Format cannot fail.
        if (Format(digits, "%lu", static_cast<unsigned long>(number))) m_controls.SetText(value.id, digits);  // fits
        break;
    }
    }
}

void CSettingsPage::SetDefaults() {
    // Walks the table recorded by LoadValues; on a page that never loaded a table the count is 0
    // and nothing is reset.
    for (int i = 0; i < m_valueCount; ++i) ShowValue(m_values[i], DefaultOf(m_values[i]));
}

void CSettingsPage::Save(CRegistryKey& settings) {
    // The controls' values are saved as shown, also where a control is greyed out. A choice with
    // nothing chosen is written as -1 (all bits set).
    for (int i = 0; i < m_valueCount; ++i) {
        const PageValue& value = m_values[i];
        int id = value.id;
        switch (value.kind) {
        case ValueKind::kCheck: settings.WriteFlag(value.name, m_controls.IsChecked(id)); break;
        case ValueKind::kRadio:
            settings.WriteNumber(value.name, static_cast<DWORD>(m_controls.GetRadio(id, static_cast<int>(value.range))));
            break;
        case ValueKind::kComboIndex:
            settings.WriteNumber(value.name, static_cast<DWORD>(m_controls.ComboCurSel(id)));
            break;
        case ValueKind::kComboChoice: {
            int index = m_controls.ComboCurSel(id);
            bool chosen = index >= 0 && static_cast<DWORD>(index) < value.range;
            // The combo's index is mapped back to its choice number; an index outside the choices
            // writes 0, as WriteAsShown does.
            settings.WriteNumber(value.name, chosen ? value.choices[index] : 0);
            break;
        }
        // The up-down answers its position in the low word.
        case ValueKind::kUpDown: settings.WriteNumber(value.name, LOWORD(m_controls.UpDownPos(id))); break;
        case ValueKind::kNumberEdit: settings.WriteNumber(value.name, static_cast<DWORD>(NumberIn(id))); break;
        }
    }
}

void WriteAsShown(CRegistryKey& settings, const PageValue& value, DWORD number) {
    switch (value.kind) {
    case ValueKind::kCheck: settings.WriteFlag(value.name, number != 0); break;
    case ValueKind::kRadio:
    // A number of no button or item is written as ~0, the -1 that GetRadio or ComboCurSel gives
    // for nothing chosen.
    case ValueKind::kComboIndex: settings.WriteNumber(value.name, number < value.range ? number : ~DWORD{0}); break;
    case ValueKind::kComboChoice: {
        DWORD chosen = 0;
        for (DWORD i = 0; i < value.range; ++i)
            if (value.choices[i] == number) chosen = number;
        settings.WriteNumber(value.name, chosen);
        break;
    }
    case ValueKind::kUpDown: settings.WriteNumber(value.name, LOWORD(number)); break;
    case ValueKind::kNumberEdit: {
        // The field is read back through 10 bytes, as NumberIn reads it.
        char digits[10];
        // The digits go through the same 10 bytes that NumberIn reads and then through strtol, so
        // the written number is what a shown field would save.
        FormatText(digits, sizeof digits, "%lu", static_cast<unsigned long>(number));
        settings.WriteNumber(value.name, static_cast<DWORD>(std::strtol(digits, nullptr, 10)));
        break;
    }
    }
}

int CSettingsPage::NumberIn(int id) const {
    char text[10] = "";
    m_controls.GetText(id, sizeof text, text);
    // At most nine characters reach strtol, so the result always fits an int; text without digits
    // gives 0.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}
