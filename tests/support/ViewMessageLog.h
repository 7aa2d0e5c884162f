#pragma once
// Keeps what a view says while the object lives: every message it shows and every album field
// it puts in the panel, in order. The view reports to nothing again when the log goes.
#include "src/view/NembraView.h"
#include <string>
#include <vector>

class ViewMessageLog : public CViewMessageSink
{
public:
    explicit ViewMessageLog(CNembraView& view) : m_view(view) { m_view.SetMessageSink(this); }
    ~ViewMessageLog() override { m_view.SetMessageSink(nullptr); }
    ViewMessageLog(const ViewMessageLog&) = delete;
    ViewMessageLog& operator=(const ViewMessageLog&) = delete;

    void MessageShown(const CString& strText) override { m_messages.push_back(strText.Std()); }
    void PanelFieldShown(const CString& strFieldName) override { m_panelFields.push_back(strFieldName.Std()); }

    std::string LastMessage() const { return m_messages.empty() ? std::string() : m_messages.back(); }
    bool AnyStartsWith(const std::string& strStart) const
    {
        for (const std::string& s : m_messages)
            if (s.compare(0, strStart.size(), strStart) == 0) return true;
        return false;
    }
    void Clear()
    {
        m_messages.clear();
        m_panelFields.clear();
    }

    std::vector<std::string> m_messages;
    std::vector<std::string> m_panelFields;

private:
    CNembraView& m_view;
};
