<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TScene2Win</name>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Object Data</source>
        <translation>Objektdaten</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Skripte</translation>
    </message>
    <message>
        <source>Values and script</source>
        <translation>Werte und Skript</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Find in &amp;Scripts...</source>
        <translation>In Skr&amp;ipten suchen...</translation>
    </message>
    <message>
        <source>Script &amp;Differences from Stock</source>
        <translation>&amp;Unterschiede des Skripts zum Original</translation>
    </message>
    <message>
        <source>Select a script first.</source>
        <translation>Wählen Sie zuerst ein Skript aus.</translation>
    </message>
    <message>
        <source>No record is named &quot;%1&quot;.</source>
        <translation>Kein Datensatz heißt „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 (only the first %2 are listed)</source>
        <translation>%1 (nur die ersten %2 sind aufgeführt)</translation>
    </message>
    <message>
        <source>Usages of %1</source>
        <translation>Verwendungen von %1</translation>
    </message>
    <message>
        <source>Nothing was replaced: these scripts would be shorter than %1 bytes, and so short a script is no longer read as a script:
%2</source>
        <translation>Nichts wurde ersetzt: Diese Skripte wären kürzer als %1 Bytes, und ein so kurzes Skript wird nicht mehr als Skript gelesen:
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no matches to replace</source>
        <translation>„%1“: keine Treffer zum Ersetzen</translation>
    </message>
    <message>
        <source>Replaced %1 in %2 (Edit &gt; Undo takes it back)</source>
        <translation>%1 in %2 ersetzt (Bearbeiten &gt; Rückgängig nimmt es zurück)</translation>
    </message>
    <message>
        <source>Changed since the file was last saved</source>
        <translation>Seit dem letzten Speichern der Datei geändert</translation>
    </message>
    <message>
        <source>The script was not changed: it would be shorter than %1 bytes, and so short a script is no longer read as a script.</source>
        <translation>Das Skript wurde nicht geändert: Es wäre kürzer als %1 Bytes, und ein so kurzes Skript wird nicht mehr als Skript gelesen.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Vergleichen Sie die Datei zuerst mit der Originaldatei (Datei &gt; Mit Original vergleichen...).</translation>
    </message>
</context>
<context>
    <name>TScriptDiffForm</name>
    <message>
        <source>Differences from Stock</source>
        <translation>Unterschiede zum Original</translation>
    </message>
    <message>
        <source>Stock script and this script</source>
        <translation>Originalskript und dieses Skript</translation>
    </message>
    <message>
        <source>Stock script</source>
        <translation>Originalskript</translation>
    </message>
    <message>
        <source>This script</source>
        <translation>Dieses Skript</translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation>&amp;Vorherige Änderung</translation>
    </message>
    <message>
        <source>The stretch before (Shift+F8)</source>
        <translation>Der vorige abweichende Abschnitt (Umschalt+F8)</translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation>&amp;Nächste Änderung</translation>
    </message>
    <message>
        <source>The next stretch that differs (F8)</source>
        <translation>Der nächste abweichende Abschnitt (F8)</translation>
    </message>
    <message>
        <source>Revert Selected &amp;Lines</source>
        <translation>Ausgewählte &amp;Zeilen zurücksetzen</translation>
    </message>
    <message>
        <source>Put back the stock lines of the changes the selected lines of this script touch</source>
        <translation>Setzt die Originalzeilen der Änderungen zurück, die die ausgewählten Zeilen dieses Skripts berühren</translation>
    </message>
    <message>
        <source>Revert &amp;Script to Stock</source>
        <translation>&amp;Skript auf Original zurücksetzen</translation>
    </message>
    <message>
        <source>Put back the whole stock script</source>
        <translation>Setzt das ganze Originalskript wieder ein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Differences from Stock - %1</source>
        <translation>Unterschiede zum Original - %1</translation>
    </message>
    <message>
        <source>The script is as the stock file has it.</source>
        <translation>Das Skript ist so wie in der Originaldatei.</translation>
    </message>
    <message numerus="yes">
        <source>%n change from the stock script: the stock script on the left, this one on the right.</source>
        <translation>
            <numerusform>%n Änderung gegenüber dem Originalskript: links das Originalskript, rechts dieses.</numerusform>
            <numerusform>%n Änderungen gegenüber dem Originalskript: links das Originalskript, rechts dieses.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes from the stock script: the stock script on the left, this one on the right.</source>
        <translation>
            <numerusform>%n Änderung gegenüber dem Originalskript: links das Originalskript, rechts dieses.</numerusform>
            <numerusform>%n Änderungen gegenüber dem Originalskript: links das Originalskript, rechts dieses.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TScriptFindPane</name>
    <message>
        <source>Not a regular expression: %1</source>
        <translation>Kein regulärer Ausdruck: %1</translation>
    </message>
    <message>
        <source>Find in scripts</source>
        <translation>In Skripten suchen</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Suchtext löschen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Replace in scripts with</source>
        <translation>In Skripten ersetzen durch</translation>
    </message>
    <message>
        <source>&amp;Find All</source>
        <translation>&amp;Alle suchen</translation>
    </message>
    <message>
        <source>Replace A&amp;ll</source>
        <translation>Alle &amp;ersetzen</translation>
    </message>
    <message>
        <source>Replace every match in every script, as one step of Edit &gt; Undo</source>
        <translation>Ersetzt jeden Treffer in allen Skripten, als ein Schritt für Bearbeiten &gt; Rückgängig</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close Find in Scripts</source>
        <translation>Suche in Skripten schließen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;Whole word</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer Aus&amp;druck</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1: no matches</source>
        <translation>%1: keine Treffer</translation>
    </message>
    <message>
        <source>%1: %2 in %3</source>
        <translation>%1: %2 in %3</translation>
    </message>
    <message numerus="yes">
        <source>%n match</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n script</source>
        <comment>in %n scripts</comment>
        <translation>
            <numerusform>%n Skript</numerusform>
            <numerusform>%n Skripten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scripts</source>
        <comment>in %n scripts</comment>
        <translation>
            <numerusform>%n Skript</numerusform>
            <numerusform>%n Skripten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TVehiclesWin</name>
    <message>
        <source>Vehicles Editor</source>
        <translation>Fahrzeug-Editor</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Vehicle File Saved</source>
        <translation>Fahrzeugdatei gespeichert</translation>
    </message>
    <message>
        <source>Copy Vehicle Record %1 to %2? This will also Save any other changes you have made.</source>
        <translation>Fahrzeugdatensatz %1 nach %2 kopieren? Dabei werden auch alle anderen Änderungen gespeichert, die Sie vorgenommen haben.</translation>
    </message>
</context>
<context>
    <name>TWeaponsWin</name>
    <message>
        <source>Weapons Editor</source>
        <translation>Waffen-Editor</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Weapon File Saved</source>
        <translation>Waffendatei gespeichert</translation>
    </message>
</context>
</TS>
