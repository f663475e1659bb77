/*
 * Builds one tab for each type of merge line and fills the list when a tab is switched on. The
 * tabs are made once in setup; their listeners then load the lines of their type, log the switch
 * and update the red marks.
 */
#include "board/screens/info/MergeGraph.h"

#include "assets/ResourceLoader.h"
#include "board/screens/info/MergeGraphScroll.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"

COMPONENT(MergeGraph);

void MergeGraph::setup() {
    closeBtn->onClick.add({this, &MergeGraph::close});

    std::map<int, const cfbt_productLine*> firstLines;
    for (const auto& [id, line] : DataCfg::cfbt_productLines()) {
        // Lines marked as gold-black and those of type 0 get no tab. emplace keeps the first line
        // of a type and ignores later ones, and the map sorts the tabs by type.
        if (line.isGoldBlack != 1 && line.type != 0) firstLines.emplace(line.type, &line);
    }
    std::vector<Ref<Toggle>> tabs;
    for (const auto& [type, line] : firstLines) tabs.push_back(addTab(*line));
    // Switching on the first tab also fills the list, through the listener that addTab has
    // attached.
    if (!tabs.empty()) tabs.front()->setOn(true);
    CheckRed();
}

Ref<Toggle> MergeGraph::addTab(const cfbt_productLine& firstLine) {
    const Ref<Node> tab = titleCell->clone(titleContent);
    tab->setActive(true);
    redMarks.push_back(tab->at("red"));
    // The table names its two columns the other way round.
    tab->get<Image>("image")->setSprite(ResourceLoader::GetProductLineTypeIcon(firstLine.onIcon));
    tab->get<Image>("chosenImage")->setSprite(ResourceLoader::GetProductLineTypeIcon(firstLine.offIcon));

    // Copies the type, because the listener outlives the reference to the line.
    const auto showLines = [this, type = firstLine.type](bool isOn) {
        // The tab that is switched off reports a change as well, and must not load its lines.
        if (!isOn) return;
        // No product is given to createDatas, so this stays 0 and the list opens at its top.
        int jumpIndex = 0;
        auto lines = MergeGraphScrollModel::createDatas(type, jumpIndex);
        scroll->init(std::move(lines), jumpIndex);
        LogEvent::ins().Item_Page_Switch(type);
        CheckRed();
    };
    const Ref<Toggle> toggle = tab->get<Toggle>();
    toggle->onValueChanged.add({this, showLines});
    return toggle;
}

void MergeGraph::CheckRed() {
    for (const Ref<Node>& mark : redMarks) mark->setActive(false);
    // Whoever opened the handbook keeps a red dot of their own in step.
    onCloseAction();
}
