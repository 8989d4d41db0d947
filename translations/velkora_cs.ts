<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>TScene2Win</name>
    <message>
        <source>Objects</source>
        <translation>Objekty</translation>
    </message>
    <message>
        <source>Object Data</source>
        <translation>Data objektů</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Skripty</translation>
    </message>
    <message>
        <source>Values and script</source>
        <translation>Hodnoty a skript</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Find in &amp;Scripts...</source>
        <translation>Hledat ve &amp;skriptech...</translation>
    </message>
    <message>
        <source>Script &amp;Differences from Stock</source>
        <translation>&amp;Rozdíly skriptu od originálu</translation>
    </message>
    <message>
        <source>Select a script first.</source>
        <translation>Nejprve vyberte skript.</translation>
    </message>
    <message>
        <source>No record is named &quot;%1&quot;.</source>
        <translation>Žádný záznam se nejmenuje „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 (only the first %2 are listed)</source>
        <translation>%1 (zobrazeno jen prvních %2)</translation>
    </message>
    <message>
        <source>Usages of %1</source>
        <translation>Výskyty %1</translation>
    </message>
    <message>
        <source>Nothing was replaced: these scripts would be shorter than %1 bytes, and so short a script is no longer read as a script:
%2</source>
        <translation>Nic nebylo nahrazeno: tyto skripty by byly kratší než %1 bajtů a tak krátký skript se už nečte jako skript:
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no matches to replace</source>
        <translation>„%1“: nic k nahrazení</translation>
    </message>
    <message>
        <source>Replaced %1 in %2 (Edit &gt; Undo takes it back)</source>
        <translation>Nahrazeno: %1 v %2 (Úpravy &gt; Zpět to vrátí)</translation>
    </message>
    <message>
        <source>Changed since the file was last saved</source>
        <translation>Změněno od posledního uložení souboru</translation>
    </message>
    <message>
        <source>The script was not changed: it would be shorter than %1 bytes, and so short a script is no longer read as a script.</source>
        <translation>Skript nebyl změněn: byl by kratší než %1 bajtů a tak krátký skript se už nečte jako skript.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Nejprve porovnejte soubor s originálem (Soubor &gt; Porovnat s originálem...).</translation>
    </message>
</context>
<context>
    <name>TScriptDiffForm</name>
    <message>
        <source>Differences from Stock</source>
        <translation>Rozdíly od originálu</translation>
    </message>
    <message>
        <source>Stock script and this script</source>
        <translation>Původní skript a tento skript</translation>
    </message>
    <message>
        <source>Stock script</source>
        <translation>Původní skript</translation>
    </message>
    <message>
        <source>This script</source>
        <translation>Tento skript</translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation>&amp;Předchozí změna</translation>
    </message>
    <message>
        <source>The stretch before (Shift+F8)</source>
        <translation>Předchozí odlišný úsek (Shift+F8)</translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation>&amp;Další změna</translation>
    </message>
    <message>
        <source>The next stretch that differs (F8)</source>
        <translation>Další odlišný úsek (F8)</translation>
    </message>
    <message>
        <source>Revert Selected &amp;Lines</source>
        <translation>Vrátit vybrané &amp;řádky</translation>
    </message>
    <message>
        <source>Put back the stock lines of the changes the selected lines of this script touch</source>
        <translation>Vrátí původní řádky těch změn, kterých se týkají vybrané řádky tohoto skriptu</translation>
    </message>
    <message>
        <source>Revert &amp;Script to Stock</source>
        <translation>Vrátit celý &amp;skript na originál</translation>
    </message>
    <message>
        <source>Put back the whole stock script</source>
        <translation>Vrátí celý původní skript</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Differences from Stock - %1</source>
        <translation>Rozdíly od originálu - %1</translation>
    </message>
    <message>
        <source>The script is as the stock file has it.</source>
        <translation>Skript je stejný jako v původním souboru.</translation>
    </message>
    <message numerus="yes">
        <source>%n change from the stock script: the stock script on the left, this one on the right.</source>
        <translation>
            <numerusform>%n změna oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
            <numerusform>%n změny oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
            <numerusform>%n změn oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes from the stock script: the stock script on the left, this one on the right.</source>
        <translation>
            <numerusform>%n změna oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
            <numerusform>%n změny oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
            <numerusform>%n změn oproti původnímu skriptu: původní skript vlevo, tento vpravo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TScriptFindPane</name>
    <message>
        <source>Not a regular expression: %1</source>
        <translation>Není to regulární výraz: %1</translation>
    </message>
    <message>
        <source>Find in scripts</source>
        <translation>Hledat ve skriptech</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Vymazat hledaný text</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Nahradit za</translation>
    </message>
    <message>
        <source>Replace in scripts with</source>
        <translation>Nahradit ve skriptech za</translation>
    </message>
    <message>
        <source>&amp;Find All</source>
        <translation>&amp;Najít vše</translation>
    </message>
    <message>
        <source>Replace A&amp;ll</source>
        <translation>Nahradit v&amp;še</translation>
    </message>
    <message>
        <source>Replace every match in every script, as one step of Edit &gt; Undo</source>
        <translation>Nahradí každou shodu ve všech skriptech jako jeden krok pro Úpravy &gt; Zpět</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Close Find in Scripts</source>
        <translation>Zavřít hledání ve skriptech</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Rozlišovat &amp;velikost písmen</translation>
    </message>
    <message>
        <source>&amp;Whole word</source>
        <translation>&amp;Celá slova</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>&amp;Regulární výraz</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Výsledky</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Řádek</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1: no matches</source>
        <translation>%1: žádné shody</translation>
    </message>
    <message>
        <source>%1: %2 in %3</source>
        <translation>%1: %2 v %3</translation>
    </message>
    <message numerus="yes">
        <source>%n match</source>
        <translation>
            <numerusform>%n shoda</numerusform>
            <numerusform>%n shody</numerusform>
            <numerusform>%n shod</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n shoda</numerusform>
            <numerusform>%n shody</numerusform>
            <numerusform>%n shod</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script</source>
        <comment>in %n scripts</comment>
        <translation>
            <numerusform>%n skriptu</numerusform>
            <numerusform>%n skriptech</numerusform>
            <numerusform>%n skriptech</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scripts</source>
        <comment>in %n scripts</comment>
        <translation>
            <numerusform>%n skriptu</numerusform>
            <numerusform>%n skriptech</numerusform>
            <numerusform>%n skriptech</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TVehiclesWin</name>
    <message>
        <source>Vehicles Editor</source>
        <translation>Editor vozidel</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Položka</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Vehicle File Saved</source>
        <translation>Soubor vozidel uložen</translation>
    </message>
    <message>
        <source>Copy Vehicle Record %1 to %2? This will also Save any other changes you have made.</source>
        <translation>Zkopírovat záznam vozidla %1 do %2? Uloží se tím i všechny ostatní provedené změny.</translation>
    </message>
</context>
<context>
    <name>TWeaponsWin</name>
    <message>
        <source>Weapons Editor</source>
        <translation>Editor zbraní</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Položka</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Weapon File Saved</source>
        <translation>Soubor zbraní uložen</translation>
    </message>
</context>
</TS>
