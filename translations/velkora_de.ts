<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Dialogs</name>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>(%1 characters)</source>
        <translation>(%1 Zeichen)</translation>
    </message>
    <message>
        <source>Only the records &amp;where:</source>
        <translation>Nur die Datensätze, &amp;wo:</translation>
    </message>
    <message>
        <source>Change the chosen fields of every record for which a condition holds, not only of those selected</source>
        <translation>Die gewählten Felder jedes Datensatzes ändern, für den eine Bedingung gilt, nicht nur der ausgewählten</translation>
    </message>
    <message>
        <source>The condition the records must meet</source>
        <translation>Die Bedingung, die die Datensätze erfüllen müssen</translation>
    </message>
</context>
<context>
    <name>EditorKinds</name>
    <message>
        <source>%1 File (%2)</source>
        <translation>%1-Datei (%2)</translation>
    </message>
    <message>
        <source>All files (*.*) (*)</source>
        <translation>Alle Dateien (*.*) (*)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Velkora ran out of memory, so it could not finish what it was doing.</source>
        <translation>Velkora hat nicht mehr genug Speicher und konnte deshalb nicht beenden, was sie gerade tat.</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>CSV File (*.csv);;JSON File (*.json)</source>
        <translation>CSV-Datei (*.csv);;JSON-Datei (*.json)</translation>
    </message>
    <message>
        <source>Patch File (*.json);;All files (*)</source>
        <translation>Patch-Datei (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>%1 is the game file: %2 would replace it. Nothing was written.</source>
        <translation>%1 ist die Spieldatei: %2 würde sie ersetzen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 is another name of the game file %2: %3 would replace it. Nothing was written.</source>
        <translation>%1 ist ein anderer Name der Spieldatei %2: %3 würde sie ersetzen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>1 value of this file is not what the patch was made against:
</source>
        <translation>1 Wert dieser Datei ist nicht der, gegen den der Patch erstellt wurde:
</translation>
    </message>
    <message>
        <source>%1 values of this file are not what the patch was made against:
</source>
        <translation>%1 Werte dieser Datei sind nicht die, gegen die der Patch erstellt wurde:
</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... und %1 weitere
</translation>
    </message>
    <message>
        <source>1 value would change. Apply it anyway?</source>
        <translation>1 Wert würde sich ändern. Trotzdem anwenden?</translation>
    </message>
    <message>
        <source>%1 values would change. Apply them anyway?</source>
        <translation>%1 Werte würden sich ändern. Trotzdem anwenden?</translation>
    </message>
    <message>
        <source>%1 was not applied; nothing was changed:
%2</source>
        <translation>%1 wurde nicht angewendet; nichts wurde geändert:
%2</translation>
    </message>
    <message>
        <source>No values would change.</source>
        <translation>Kein Wert würde sich ändern.</translation>
    </message>
    <message>
        <source>1 value would change. Apply it?</source>
        <translation>1 Wert würde sich ändern. Anwenden?</translation>
    </message>
    <message>
        <source>%1 values would change. Apply them?</source>
        <translation>%1 Werte würden sich ändern. Anwenden?</translation>
    </message>
    <message>
        <source>

1 change looks like a misreading of the data; it is marked.</source>
        <translation>

1 Änderung sieht nach falsch gelesenen Daten aus; sie ist markiert.</translation>
    </message>
    <message>
        <source>

%1 changes look like a misreading of the data; they are marked.</source>
        <translation>

%1 Änderungen sehen nach falsch gelesenen Daten aus; sie sind markiert.</translation>
    </message>
    <message>
        <source>;;All files (*)</source>
        <translation>;;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 is no %2 file.</source>
        <translation>%1 ist keine %2-Datei.</translation>
    </message>
    <message>
        <source>Export Scripts to Folder</source>
        <translation>Skripte in einen Ordner exportieren</translation>
    </message>
    <message>
        <source>the export</source>
        <translation>der Export</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import Scripts</source>
        <translation>Skripte importieren</translation>
    </message>
    <message>
        <source>Script Index (index.csv index.json);;All files (*)</source>
        <translation>Skriptverzeichnis (index.csv index.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>CSV or JSON File (*.csv *.json);;All files (*)</source>
        <translation>CSV- oder JSON-Datei (*.csv *.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export Changes Against</source>
        <translation>Änderungen exportieren gegenüber</translation>
    </message>
    <message>
        <source>No differences</source>
        <translation>Keine Unterschiede</translation>
    </message>
    <message>
        <source>Export Changes</source>
        <translation>Änderungen exportieren</translation>
    </message>
    <message>
        <source>the patch</source>
        <translation>der Patch</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Patch anwenden</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Preset File (*.json);;All files (*)</source>
        <translation>Vorlagendatei (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A preset keeps a record&apos;s differences from the stock file: compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Eine Vorlage hält die Unterschiede eines Datensatzes zur Originaldatei fest: vergleichen Sie die Datei zuerst mit der Originaldatei (Datei &gt; Mit Original vergleichen...).</translation>
    </message>
    <message>
        <source>Select a record that the stock file has too.</source>
        <translation>Wählen Sie einen Datensatz, den auch die Originaldatei hat.</translation>
    </message>
    <message>
        <source>How should the preset carry the numbers that differ from the stock file?</source>
        <translation>Wie soll die Vorlage die Zahlen festhalten, die von der Originaldatei abweichen?</translation>
    </message>
    <message>
        <source>As &amp;values</source>
        <translation>Als &amp;Werte</translation>
    </message>
    <message>
        <source>As &amp;differences</source>
        <translation>Als &amp;Differenzen</translation>
    </message>
    <message>
        <source>As &amp;ratios</source>
        <translation>Als &amp;Verhältnisse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No preset can be made: %1</source>
        <translation>Es kann keine Vorlage erstellt werden: %1</translation>
    </message>
    <message>
        <source>Save Changes as Preset</source>
        <translation>Änderungen als Vorlage speichern</translation>
    </message>
    <message>
        <source>the preset</source>
        <translation>die Vorlage</translation>
    </message>
    <message>
        <source>Select the records to apply the preset to first.</source>
        <translation>Wählen Sie zuerst die Datensätze, auf die die Vorlage angewendet werden soll.</translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation>Vorlage anwenden</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Keep the current record&apos;s differences from:</source>
        <translation>Die Abweichungen des aktuellen Datensatzes festhalten gegenüber:</translation>
    </message>
    <message>
        <source>The &amp;stock file</source>
        <translation>der &amp;Originaldatei</translation>
    </message>
    <message>
        <source>&amp;Another record...</source>
        <translation>einem &amp;anderen Datensatz...</translation>
    </message>
    <message>
        <source>Select the record to keep the differences of first.</source>
        <translation>Wählen Sie zuerst den Datensatz, dessen Abweichungen festgehalten werden sollen.</translation>
    </message>
    <message>
        <source>The record to keep the differences from (its name, or its index):</source>
        <translation>Der Datensatz, gegenüber dem die Abweichungen festgehalten werden (sein Name oder sein Index):</translation>
    </message>
    <message>
        <source>How should the preset carry the numbers that differ from &quot;%1&quot; (record %2)?</source>
        <translation>Wie soll die Vorlage die Zahlen übernehmen, die von „%1“ (Datensatz %2) abweichen?</translation>
    </message>
</context>
<context>
    <name>GameText</name>
    <message>
        <source>The character &quot;%1&quot; (U+%2) cannot be stored in the game&apos;s text.</source>
        <translation>Das Zeichen „%1“ (U+%2) kann im Text des Spiels nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>HtmlForm</name>
    <message>
        <source>Html</source>
        <translation>Html</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Velkora</source>
        <translation>Velkora</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>On the Web</source>
        <translation>Im Web</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Eine Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Write every record&apos;s values to a CSV or JSON file (scene: every script to a folder)</source>
        <translation>Die Werte aller Datensätze in eine CSV- oder JSON-Datei schreiben (Szene: alle Skripte in einen Ordner)</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Apply the values of a CSV or JSON file to the records (scene: scripts from a folder)</source>
        <translation>Die Werte einer CSV- oder JSON-Datei auf die Datensätze anwenden (Szene: Skripte aus einem Ordner)</translation>
    </message>
    <message>
        <source>Export C&amp;hanges...</source>
        <translation>Än&amp;derungen exportieren...</translation>
    </message>
    <message>
        <source>Export Changes</source>
        <translation>Änderungen exportieren</translation>
    </message>
    <message>
        <source>Write the values that differ from another file of this kind as a patch</source>
        <translation>Die Werte, die sich von einer anderen Datei dieser Art unterscheiden, als Patch schreiben</translation>
    </message>
    <message>
        <source>Apply &amp;Patch...</source>
        <translation>&amp;Patch anwenden...</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Patch anwenden</translation>
    </message>
    <message>
        <source>Apply the values of a change patch to the records</source>
        <translation>Die Werte eines Änderungspatches auf die Datensätze anwenden</translation>
    </message>
    <message>
        <source>Co&amp;mpare With...</source>
        <translation>&amp;Vergleichen mit...</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>List the values that differ from another file of this kind</source>
        <translation>Die Werte auflisten, die sich von einer anderen Datei dieser Art unterscheiden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undoes the last change</source>
        <translation>Macht die letzte Änderung rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redoes the last undone change</source>
        <translation>Stellt die zuletzt rückgängig gemachte Änderung wieder her</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Cuts the selection and puts it on the Clipboard</source>
        <translation>Schneidet die Auswahl aus und legt sie in die Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copies the selection and puts it on the Clipboard</source>
        <translation>Kopiert die Auswahl in die Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Inserts Clipboard contents</source>
        <translation>Fügt den Inhalt der Zwischenablage ein</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Überlappend</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Horizontal anordnen</translation>
    </message>
    <message>
        <source>Tile Horizontally</source>
        <translation>Horizontal anordnen</translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation>&amp;Vertikal anordnen</translation>
    </message>
    <message>
        <source>Tile Vertically</source>
        <translation>Vertikal anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation>&amp;Alle anordnen</translation>
    </message>
    <message>
        <source>Arrange All</source>
        <translation>Alle anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation>Alle minimieren</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Displays program information, version number, and copyright</source>
        <translation>Zeigt Informationen zum Programm, die Versionsnummer und das Copyright</translation>
    </message>
    <message>
        <source>Website - </source>
        <translation>Website - </translation>
    </message>
    <message>
        <source>Forums</source>
        <translation>Foren</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>The vehicles were not saved</source>
        <translation>Die Fahrzeuge wurden nicht gespeichert</translation>
    </message>
    <message>
        <source>The weapons were not saved</source>
        <translation>Die Waffen wurden nicht gespeichert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; ist kein gültiger Gleitkommawert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist kein gültiger Ganzzahlwert</translation>
    </message>
    <message>
        <source>%1 takes a whole number from 0 to %2</source>
        <translation>%1 nimmt eine ganze Zahl von 0 bis %2</translation>
    </message>
    <message>
        <source>%1 takes a number from 0 to %2, with &quot;.&quot; as the decimal point</source>
        <translation>%1 nimmt eine Zahl von 0 bis %2, mit &quot;.&quot; als Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>%1: %2. Nothing was written.</source>
        <translation>%1: %2. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1: %2. What had been written was taken back: the file is as it was.</source>
        <translation>%1: %2. Was geschrieben worden war, wurde zurückgenommen: Die Datei ist wie zuvor.</translation>
    </message>
    <message>
        <source>%1: %2. What had been written could not be taken back now, so the file holds some of the new values and not others. The journal %3 beside it keeps the values the file had: once the file can be written, open it again in Velkora to have them put back.</source>
        <translation>%1: %2. Was geschrieben worden war, konnte jetzt nicht zurückgenommen werden; die Datei enthält daher einige der neuen Werte und andere nicht. Das Journal %3 daneben bewahrt die Werte, die die Datei hatte: Sobald die Datei beschreibbar ist, öffnen Sie sie erneut in Velkora, damit sie zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>%1: %2. The temporary file holds some of the new values and not others, and is removed.</source>
        <translation>%1: %2. Die temporäre Datei enthält einige der neuen Werte und andere nicht und wird entfernt.</translation>
    </message>
    <message>
        <source>reading the file failed (%1)</source>
        <translation>das Lesen der Datei ist fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>writing to the file failed (%1)</source>
        <translation>das Schreiben in die Datei ist fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>the file could not be flushed to the disk (%1)</source>
        <translation>die Datei konnte nicht auf die Festplatte geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>%1; its journal %2 could not be removed (%3), and an opening finds the file as it was</source>
        <translation>%1; ihr Journal %2 konnte nicht entfernt werden (%3), und beim Öffnen ist die Datei wie zuvor</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 is no number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is no whole number, and %2 takes whole numbers only</source>
        <translation>%1 ist keine ganze Zahl, und %2 nimmt nur ganze Zahlen</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>... and %1 more problem</source>
        <translation>... und %1 weiteres Problem</translation>
    </message>
    <message>
        <source>... and %1 more problems</source>
        <translation>... und %1 weitere Probleme</translation>
    </message>
    <message>
        <source>%1 of %2: %3</source>
        <translation>%1 von %2: %3</translation>
    </message>
    <message>
        <source>record %1 %2</source>
        <translation>Datensatz %1 %2</translation>
    </message>
    <message>
        <source>%1 takes a %2 value</source>
        <translation>%1 nimmt einen Wert vom Typ %2</translation>
    </message>
    <message>
        <source>%1 takes a %2 value of at most %3 characters</source>
        <translation>%1 nimmt einen Wert vom Typ %2 mit höchstens %3 Zeichen</translation>
    </message>
    <message>
        <source>%1 takes a %2 value of %3 bytes in hexadecimal digits</source>
        <translation>%1 nimmt einen Wert vom Typ %2 aus %3 Bytes in Hexadezimalziffern</translation>
    </message>
    <message>
        <source>The file could not be opened, so no objects or scripts could be read from it.</source>
        <translation>Die Datei konnte nicht geöffnet werden, daher konnten keine Objekte oder Skripte aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The file is too large to be read into the memory available, so no objects or scripts could be read from it.</source>
        <translation>Die Datei ist zu groß für den verfügbaren Speicher, daher konnten keine Objekte oder Skripte aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The script of %1 could not be saved: %2. The file was not changed.</source>
        <translation>Das Skript von %1 konnte nicht gespeichert werden: %2. Die Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The scripts of %1 could not be saved: %2. The file was not changed.</source>
        <translation>Die Skripte von %1 konnten nicht gespeichert werden: %2. Die Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>the record has no script</source>
        <translation>der Datensatz hat kein Skript</translation>
    </message>
    <message>
        <source>their places in the file overlap</source>
        <translation>ihre Stellen in der Datei überschneiden sich</translation>
    </message>
    <message>
        <source>the script no longer fits the file</source>
        <translation>das Skript passt nicht mehr in die Datei</translation>
    </message>
    <message>
        <source>the scripts no longer fit the file</source>
        <translation>die Skripte passen nicht mehr in die Datei</translation>
    </message>
    <message>
        <source>%1 is in use by another program</source>
        <translation>%1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>a save makes the new file %1 beside the scene, and the folder %2 takes no new files (%3): make the folder writable, or copy the scene into a folder you can write to and open it there, then save again</source>
        <translation>beim Speichern entsteht neben der Szene die neue Datei %1, aber der Ordner %2 nimmt keine neuen Dateien an (%3): Machen Sie den Ordner beschreibbar, oder kopieren Sie die Szene in einen Ordner, in den Sie schreiben dürfen, öffnen Sie sie dort und speichern Sie erneut</translation>
    </message>
    <message>
        <source>the copy could not be made (%1)</source>
        <translation>die Kopie konnte nicht angelegt werden (%1)</translation>
    </message>
    <message>
        <source>the copy could not be written</source>
        <translation>die Kopie konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the copy is incomplete</source>
        <translation>die Kopie ist unvollständig</translation>
    </message>
    <message>
        <source>the copy could not be put on the disk (%1)</source>
        <translation>die Kopie konnte nicht auf den Datenträger geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>the copy could not replace the file (%1)</source>
        <translation>die Kopie konnte die Datei nicht ersetzen (%1)</translation>
    </message>
    <message>
        <source>%1; the copy %2 could not be removed (%3)</source>
        <translation>%1; die Kopie %2 konnte nicht entfernt werden (%3)</translation>
    </message>
    <message>
        <source>the temporary file %1 has been made already</source>
        <translation>die temporäre Datei %1 wurde bereits angelegt</translation>
    </message>
    <message>
        <source>the temporary file %1 cannot be made (%2)</source>
        <translation>die temporäre Datei %1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the temporary file %1 has not been made</source>
        <translation>die temporäre Datei %1 wurde nicht angelegt</translation>
    </message>
    <message>
        <source>%1 is in the way and is no file that can be removed</source>
        <translation>%1 ist im Weg und ist keine Datei, die entfernt werden kann</translation>
    </message>
    <message>
        <source>the file was not checked before the save</source>
        <translation>die Datei wurde vor dem Speichern nicht geprüft</translation>
    </message>
    <message>
        <source>another run of Velkora is reading or saving the file at this moment: save again once it is done</source>
        <translation>eine andere laufende Velkora liest oder speichert die Datei gerade: Speichern Sie erneut, wenn sie fertig ist</translation>
    </message>
    <message>
        <source>the file cannot be opened for writing</source>
        <translation>die Datei kann nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>a save makes its journal %1 beside the file before it writes, and the folder %2 takes no new files (%3): make the folder writable, or copy the file into a folder you can write to and open it there, then save again</source>
        <translation>beim Speichern entsteht vor dem Schreiben neben der Datei das Journal %1, aber der Ordner %2 nimmt keine neuen Dateien an (%3): Machen Sie den Ordner beschreibbar, oder kopieren Sie die Datei in einen Ordner, in den Sie schreiben dürfen, öffnen Sie sie dort und speichern Sie erneut</translation>
    </message>
    <message>
        <source>the journal %1 could not be made (%2)</source>
        <translation>das Journal %1 konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be given the file&apos;s access rights (%2)</source>
        <translation>das Journal %1 konnte die Zugriffsrechte der Datei nicht erhalten (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be written (%2)</source>
        <translation>das Journal %1 konnte nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be flushed to the disk (%2)</source>
        <translation>das Journal %1 konnte nicht auf den Datenträger geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be removed (%2)</source>
        <translation>das Journal %1 konnte nicht entfernt werden (%2)</translation>
    </message>
    <message>
        <source>the file has been changed by another program since it was opened</source>
        <translation>die Datei wurde seit dem Öffnen von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>the file is gone or can no longer be read</source>
        <translation>die Datei ist verschwunden oder kann nicht mehr gelesen werden</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the file cannot be opened for writing (%1)</source>
        <translation>die Datei kann nicht zum Schreiben geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>the backup&apos;s name %1 is a symbolic link, and %2: the backup is not written through it (remove the link, then save again)</source>
        <translation>der Name der Sicherung %1 ist eine symbolische Verknüpfung, und %2: Die Sicherung wird nicht durch sie geschrieben (entfernen Sie die Verknüpfung und speichern Sie erneut)</translation>
    </message>
    <message>
        <source>the first save after the file is opened makes its backup %1 beside it, and the folder %2 takes no new files (%3): make the folder writable, or copy the file into a folder you can write to and open it there, then save again</source>
        <translation>das erste Speichern nach dem Öffnen legt neben der Datei die Sicherung %1 an, aber der Ordner %2 nimmt keine neuen Dateien an (%3): Machen Sie den Ordner beschreibbar, oder kopieren Sie die Datei in einen Ordner, in den Sie schreiben dürfen, öffnen Sie sie dort und speichern Sie erneut</translation>
    </message>
    <message>
        <source>the backup %1 could not be made (%2)</source>
        <translation>die Sicherung %1 konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>there is no backup %1</source>
        <translation>es gibt keine Sicherung %1</translation>
    </message>
    <message>
        <source>it holds more than %1 MiB, the most that is read of such a file</source>
        <translation>sie enthält mehr als %1 MiB, das Höchstmaß, das von einer solchen Datei gelesen wird</translation>
    </message>
    <message>
        <source>it holds more than %1 bytes, the most that is read of such a file</source>
        <translation>sie enthält mehr als %1 Bytes, das Höchstmaß, das von einer solchen Datei gelesen wird</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>die Datei wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>another run of Velkora is working on %1 at this moment</source>
        <translation>eine andere laufende Velkora arbeitet gerade an %1</translation>
    </message>
    <message>
        <source>the leftover %1 cannot be removed (%2)</source>
        <translation>der Überrest %1 kann nicht entfernt werden (%2)</translation>
    </message>
    <message>
        <source>%1 is in the way, and nothing shows that Velkora made it (%2)</source>
        <translation>%1 ist im Weg, und nichts zeigt, dass Velkora es angelegt hat (%2)</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it cannot be looked at</source>
        <translation>es kann nicht angesehen werden</translation>
    </message>
    <message>
        <source>it is no plain file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it belongs to another user (%1) than the file&apos;s, in a folder where other users may make files</source>
        <translation>es gehört einem anderen Benutzer (%1) als die Datei, in einem Ordner, in dem andere Benutzer Dateien anlegen dürfen</translation>
    </message>
    <message>
        <source>%1 is %2, not one of the values the rules file allows (%3)</source>
        <translation>%1 ist %2, keiner der Werte, die die Regeldatei erlaubt (%3)</translation>
    </message>
    <message>
        <source>%1 is %2, which is no number (%3)</source>
        <translation>%1 ist %2, das ist keine Zahl (%3)</translation>
    </message>
    <message>
        <source>%1 is %2, below %3 (%4)</source>
        <translation>%1 ist %2, unter %3 (%4)</translation>
    </message>
    <message>
        <source>%1 is %2, above %3 (%4)</source>
        <translation>%1 ist %2, über %3 (%4)</translation>
    </message>
    <message>
        <source>%1 is %2, below the rules file&apos;s minimum of %3</source>
        <translation>%1 ist %2, unter dem Minimum %3 der Regeldatei</translation>
    </message>
    <message>
        <source>%1 is %2, above the rules file&apos;s maximum of %3</source>
        <translation>%1 ist %2, über dem Maximum %3 der Regeldatei</translation>
    </message>
    <message>
        <source>the rules file</source>
        <translation>die Regeldatei</translation>
    </message>
    <message>
        <source>the stock file always holds %1</source>
        <translation>die Originaldatei enthält immer %1</translation>
    </message>
    <message>
        <source>the stock file holds %1 to %2</source>
        <translation>die Originaldatei enthält %1 bis %2</translation>
    </message>
    <message>
        <source>the stock file always holds %1, widened by %2 %</source>
        <translation>die Originaldatei enthält immer %1, erweitert um %2 %</translation>
    </message>
    <message>
        <source>the stock file holds %1 to %2, widened by %3 %</source>
        <translation>die Originaldatei enthält %1 bis %2, erweitert um %3 %</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>the rules cannot be read (%1)</source>
        <translation>die Regeln können nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the rules are no valid JSON (line %1: %2)</source>
        <translation>die Regeln sind kein gültiges JSON (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>a quoted value that begins on this line is never closed (the file may be cut short)</source>
        <translation>ein Wert in Anführungszeichen, der in dieser Zeile beginnt, wird nie geschlossen (die Datei ist vielleicht abgeschnitten)</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next comma</source>
        <translation>auf einen Wert in Anführungszeichen folgt vor dem nächsten Komma anderer Text</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next semicolon</source>
        <translation>auf einen Wert in Anführungszeichen folgt vor dem nächsten Semikolon anderer Text</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next tab</source>
        <translation>auf einen Wert in Anführungszeichen folgt vor dem nächsten Tabulator anderer Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 value of &quot;%3&quot;</source>
        <translation>„%1“ ist kein %2-Wert von „%3“</translation>
    </message>
    <message>
        <source>%1 is given twice (also on line %2): other programs would read only one of them, so neither is taken</source>
        <translation>%1 ist zweimal angegeben (auch in Zeile %2): andere Programme würden nur einen davon lesen, daher wird keiner übernommen</translation>
    </message>
    <message>
        <source>the JSON text ends before it is complete (the file may be cut short)</source>
        <translation>der JSON-Text endet, bevor er vollständig ist (die Datei ist vielleicht abgeschnitten)</translation>
    </message>
    <message>
        <source>the JSON text is damaged here</source>
        <translation>der JSON-Text ist hier beschädigt</translation>
    </message>
    <message>
        <source>the JSON text nests lists and objects deeper than %1 levels, which no exported data does</source>
        <translation>der JSON-Text verschachtelt Listen und Objekte tiefer als %1 Ebenen, was keine exportierten Daten tun</translation>
    </message>
    <message>
        <source>the data is empty</source>
        <translation>die Daten sind leer</translation>
    </message>
    <message>
        <source>the data is for a %1 file, not a %2 file</source>
        <translation>die Daten sind für eine %1-Datei, nicht für eine %2-Datei</translation>
    </message>
    <message>
        <source>the data is for a %1 file, not a %2 file (it has %3)</source>
        <translation>die Daten sind für eine %1-Datei, nicht für eine %2-Datei (sie enthalten %3)</translation>
    </message>
    <message>
        <source>the &quot;kind&quot; %1 is no kind of game file</source>
        <translation>„kind“ %1 ist keine Art von Spieldatei</translation>
    </message>
    <message>
        <source>the column %1 is no value of a %2 file</source>
        <translation>die Spalte %1 ist kein Wert einer %2-Datei</translation>
    </message>
    <message>
        <source>the columns %1 are no values of a %2 file</source>
        <translation>die Spalten %1 sind keine Werte einer %2-Datei</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>the &quot;codePage&quot; %1 is no code page of game text</source>
        <translation>„codePage“ %1 ist keine Codepage für Spieltext</translation>
    </message>
    <message>
        <source>the data was exported with the game&apos;s text in the code page %1, and it is read in %2 now: its texts would come in as other bytes. Import it in %1 (velkora-cli --code-page %3, or the editor&apos;s Edit &gt; Preferences... &gt; Game text)</source>
        <translation>die Daten wurden mit dem Spieltext in der Codepage %1 exportiert und werden jetzt in %2 gelesen: ihre Texte kämen als andere Bytes herein. Importieren Sie sie in %1 (velkora-cli --code-page %3 oder im Editor unter Bearbeiten &gt; Einstellungen... &gt; Spieltext)</translation>
    </message>
    <message>
        <source>another code page</source>
        <translation>einer anderen Codepage</translation>
    </message>
    <message>
        <source>a change patch is a JSON object with &quot;changes&quot;</source>
        <translation>ein Änderungspatch ist ein JSON-Objekt mit „changes“</translation>
    </message>
    <message>
        <source>this holds exported records, not a change patch: import it instead</source>
        <translation>dies enthält exportierte Datensätze, keinen Änderungspatch: importieren Sie es stattdessen</translation>
    </message>
    <message>
        <source>the JSON holds no &quot;changes&quot;</source>
        <translation>das JSON enthält keine „changes“</translation>
    </message>
    <message>
        <source>this is a change patch, not exported records: apply it as a patch</source>
        <translation>dies ist ein Änderungspatch, keine exportierten Datensätze: wenden Sie ihn als Patch an</translation>
    </message>
    <message>
        <source>the JSON holds no &quot;%1&quot; list</source>
        <translation>das JSON enthält keine Liste „%1“</translation>
    </message>
    <message>
        <source>the &quot;changes&quot; must be a JSON object keyed by record name</source>
        <translation>„changes“ muss ein JSON-Objekt mit den Namen der Datensätze als Schlüssel sein</translation>
    </message>
    <message>
        <source>the records must be a JSON list</source>
        <translation>die Datensätze müssen eine JSON-Liste sein</translation>
    </message>
    <message>
        <source>the script file %1: %2</source>
        <translation>die Skriptdatei %1: %2</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot;: %2</source>
        <translation>was %1 „was“: %2</translation>
    </message>
    <message>
        <source>the file is damaged UTF-16 text (it is cut short or holds a broken character)</source>
        <translation>die Datei ist beschädigter UTF-16-Text (sie ist abgeschnitten oder enthält ein defektes Zeichen)</translation>
    </message>
    <message>
        <source>the file looks like UTF-16 text without a byte-order mark: save it as UTF-8</source>
        <translation>die Datei sieht aus wie UTF-16-Text ohne Byte-Order-Mark: speichern Sie sie als UTF-8</translation>
    </message>
    <message>
        <source>line %1 is not UTF-8 (the byte %2) while other lines are: the file mixes two encodings; save it whole as UTF-8</source>
        <translation>Zeile %1 ist kein UTF-8 (das Byte %2), andere Zeilen schon: die Datei mischt zwei Kodierungen; speichern Sie sie ganz als UTF-8</translation>
    </message>
    <message>
        <source>more than one mod is named %1: name it by its path or its place (1 to %2)</source>
        <translation>mehr als ein Mod heißt %1: nennen Sie ihn mit seinem Pfad oder seiner Stelle (1 bis %2)</translation>
    </message>
    <message>
        <source>no mod is named %1 (give a mod&apos;s path, file name or place, 1 to %2)</source>
        <translation>kein Mod heißt %1 (geben Sie den Pfad, Dateinamen oder die Stelle eines Mods an, 1 bis %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the file has no record to take it</source>
        <translation>die Datei hat keinen Datensatz, der ihn aufnimmt</translation>
    </message>
    <message>
        <source>Give the value to find.</source>
        <translation>Geben Sie den gesuchten Wert an.</translation>
    </message>
    <message>
        <source>The range&apos;s ends must be numbers.</source>
        <translation>Die Enden des Bereichs müssen Zahlen sein.</translation>
    </message>
    <message>
        <source>The difference must be a number, 0 or more.</source>
        <translation>Der Unterschied muss eine Zahl sein, 0 oder mehr.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first.</source>
        <translation>Vergleichen Sie die Datei zuerst mit der Originaldatei.</translation>
    </message>
    <message>
        <source>it belongs to another user (%1)</source>
        <translation>es gehört einem anderen Benutzer (%1)</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the script file %1 cannot be written (%2)</source>
        <translation>die Skriptdatei %1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the script files cannot be written (%1)</source>
        <translation>die Skriptdateien können nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>the index file %1 cannot be written (%2)</source>
        <translation>die Indexdatei %1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened or is no %2 file</source>
        <translation>%1 kann nicht geöffnet werden oder ist keine Datei der Art %2</translation>
    </message>
    <message>
        <source>%1 is a %2 file, and the stock file a %3 file</source>
        <translation>%1 ist eine %2-Datei, die Originaldatei aber eine %3-Datei</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1 is no %2 file and no change patch</source>
        <translation>%1 ist keine %2-Datei und kein Änderungspatch</translation>
    </message>
    <message>
        <source>the patch %1 cannot be applied to the stock file: %2</source>
        <translation>der Patch %1 kann nicht auf die Originaldatei angewendet werden: %2</translation>
    </message>
    <message>
        <source>The bytes were not changed: the vehicle is not in the file.</source>
        <translation>Die Bytes wurden nicht geändert: Das Fahrzeug ist nicht in der Datei.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the weapon is not in the file.</source>
        <translation>Die Bytes wurden nicht geändert: Die Waffe ist nicht in der Datei.</translation>
    </message>
    <message>
        <source>The bytes were not changed: they would reach beyond the record&apos;s %1 bytes.</source>
        <translation>Die Bytes wurden nicht geändert: Sie würden über die %1 Bytes des Datensatzes hinausreichen.</translation>
    </message>
    <message>
        <source>The bytes were not changed: %1 cannot be changed here.</source>
        <translation>Die Bytes wurden nicht geändert: %1 kann hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the record is not in the file.</source>
        <translation>Die Bytes wurden nicht geändert: Der Datensatz ist nicht in der Datei.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the records of this file are not edited byte by byte.</source>
        <translation>Die Bytes wurden nicht geändert: Die Datensätze dieser Datei werden nicht Byte für Byte bearbeitet.</translation>
    </message>
    <message>
        <source>the patch %1 was made against other values than the stock file&apos;s: %2</source>
        <translation>der Patch %1 wurde gegen andere Werte als die der Originaldatei erstellt: %2</translation>
    </message>
    <message>
        <source>the rules are for %1 files, not %2 files</source>
        <translation>die Regeln sind für %1-Dateien, nicht für %2-Dateien</translation>
    </message>
    <message>
        <source>the rules file holds no &quot;rules&quot; list</source>
        <translation>die Regeldatei enthält keine Liste &quot;rules&quot;</translation>
    </message>
    <message>
        <source>the rules are no list of rules</source>
        <translation>die Regeln sind keine Liste von Regeln</translation>
    </message>
    <message>
        <source>a rule is an object with a &quot;field&quot; and its bounds or allowed values</source>
        <translation>eine Regel ist ein Objekt mit einem &quot;field&quot; und seinen Grenzen oder erlaubten Werten</translation>
    </message>
    <message>
        <source>&quot;field&quot; is the label of a value, as text</source>
        <translation>&quot;field&quot; ist die Bezeichnung eines Werts, als Text</translation>
    </message>
    <message>
        <source>%1 is no value of %2 records</source>
        <translation>%1 ist kein Wert von %2-Datensätzen</translation>
    </message>
    <message>
        <source>the minimum is no number</source>
        <translation>das Minimum ist keine Zahl</translation>
    </message>
    <message>
        <source>the maximum is no number</source>
        <translation>das Maximum ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;allowed&quot; is a list of the values allowed</source>
        <translation>&quot;allowed&quot; ist eine Liste der erlaubten Werte</translation>
    </message>
    <message>
        <source>an allowed value is a number or a text of the game&apos;s characters</source>
        <translation>ein erlaubter Wert ist eine Zahl oder ein Text aus Zeichen des Spiels</translation>
    </message>
    <message>
        <source>a rule knows &quot;field&quot;, &quot;minimum&quot;, &quot;maximum&quot; and &quot;allowed&quot;, not %1</source>
        <translation>eine Regel kennt &quot;field&quot;, &quot;minimum&quot;, &quot;maximum&quot; und &quot;allowed&quot;, nicht %1</translation>
    </message>
    <message>
        <source>the rule names no &quot;field&quot;</source>
        <translation>die Regel nennt kein &quot;field&quot;</translation>
    </message>
    <message>
        <source>the rule for %1 gives no minimum, maximum or allowed values</source>
        <translation>die Regel für %1 gibt kein Minimum, Maximum und keine erlaubten Werte an</translation>
    </message>
    <message>
        <source>the rule for %1 has its minimum above its maximum</source>
        <translation>die Regel für %1 hat ihr Minimum über ihrem Maximum</translation>
    </message>
    <message>
        <source>the allowed value %1 is no value of %2: %3</source>
        <translation>der erlaubte Wert %1 ist kein Wert von %2: %3</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 bei Zeichen %2</translation>
    </message>
    <message>
        <source>%1; the fields are %2; the functions are %3</source>
        <translation>%1; die Felder sind %2; die Funktionen sind %3</translation>
    </message>
    <message>
        <source>%1; the fields are %2</source>
        <translation>%1; die Felder sind %2</translation>
    </message>
    <message>
        <source>an expression longer than %1 characters, which is refused,</source>
        <translation>ein Ausdruck länger als %1 Zeichen, der abgelehnt wird,</translation>
    </message>
    <message>
        <source>%1 holds text, and conditions and formulas work on numbers;</source>
        <translation>%1 enthält Text, und Bedingungen und Formeln arbeiten mit Zahlen;</translation>
    </message>
    <message>
        <source>%1 is a function, which takes its arguments in parentheses: %2(...),</source>
        <translation>%1 ist eine Funktion, die ihre Argumente in Klammern nimmt: %2(...),</translation>
    </message>
    <message>
        <source>unknown function %1</source>
        <translation>unbekannte Funktion %1</translation>
    </message>
    <message>
        <source>unknown function %1 (did you mean %2?)</source>
        <translation>unbekannte Funktion %1 (meinten Sie %2?)</translation>
    </message>
    <message>
        <source>unknown name %1</source>
        <translation>unbekannter Name %1</translation>
    </message>
    <message>
        <source>unknown name %1 (did you mean %2?)</source>
        <translation>unbekannter Name %1 (meinten Sie %2?)</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>unbekanntes Feld %1</translation>
    </message>
    <message>
        <source>unknown field %1 (did you mean %2?)</source>
        <translation>unbekanntes Feld %1 (meinten Sie %2?)</translation>
    </message>
    <message>
        <source>a &quot;[&quot; that is not closed by &quot;]&quot;</source>
        <translation>ein &quot;[&quot;, das nicht durch &quot;]&quot; geschlossen wird</translation>
    </message>
    <message>
        <source>parentheses nested deeper than %1 levels</source>
        <translation>Klammern, die tiefer als %1 Ebenen verschachtelt sind</translation>
    </message>
    <message>
        <source>a comma outside a function&apos;s arguments (the decimal point is &quot;.&quot;)</source>
        <translation>ein Komma außerhalb der Argumente einer Funktion (das Dezimalzeichen ist &quot;.&quot;)</translation>
    </message>
    <message>
        <source>&quot;=&quot; sets a value; to compare, write &quot;==&quot;,</source>
        <translation>&quot;=&quot; setzt einen Wert; zum Vergleichen schreiben Sie &quot;==&quot;,</translation>
    </message>
    <message>
        <source>a text in quotes, where conditions and formulas work on numbers,</source>
        <translation>ein Text in Anführungszeichen, wo Bedingungen und Formeln mit Zahlen arbeiten,</translation>
    </message>
    <message>
        <source>the character %1, which no condition or formula takes,</source>
        <translation>das Zeichen %1, das keine Bedingung und keine Formel nimmt,</translation>
    </message>
    <message>
        <source>the expression is empty: give one</source>
        <translation>der Ausdruck ist leer: geben Sie einen an</translation>
    </message>
    <message>
        <source>the expression cannot be read: %1</source>
        <translation>der Ausdruck kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the expression cannot be read: it gives more than one value</source>
        <translation>der Ausdruck kann nicht gelesen werden: er ergibt mehr als einen Wert</translation>
    </message>
    <message>
        <source>an operator %1 where a value belongs</source>
        <translation>ein Operator %1, wo ein Wert hingehört</translation>
    </message>
    <message>
        <source>%1, which cannot be read here,</source>
        <translation>%1, das hier nicht gelesen werden kann,</translation>
    </message>
    <message>
        <source>the end, where the expression is not complete,</source>
        <translation>das Ende, wo der Ausdruck nicht vollständig ist,</translation>
    </message>
    <message>
        <source>a comma that separates nothing</source>
        <translation>ein Komma, das nichts trennt</translation>
    </message>
    <message>
        <source>an argument where none belongs</source>
        <translation>ein Argument, wo keines hingehört</translation>
    </message>
    <message>
        <source>the number %1 where an operator belongs</source>
        <translation>die Zahl %1, wo ein Operator hingehört</translation>
    </message>
    <message>
        <source>the field %1 where an operator belongs</source>
        <translation>das Feld %1, wo ein Operator hingehört</translation>
    </message>
    <message>
        <source>a parenthesis %1 where it does not belong</source>
        <translation>eine Klammer %1, wo sie nicht hingehört</translation>
    </message>
    <message>
        <source>the end, where a parenthesis is not closed,</source>
        <translation>das Ende, wo eine Klammer nicht geschlossen ist,</translation>
    </message>
    <message>
        <source>the function %1 where an operator belongs</source>
        <translation>die Funktion %1, wo ein Operator hingehört</translation>
    </message>
    <message>
        <source>more arguments than %1 takes</source>
        <translation>mehr Argumente, als %1 nimmt</translation>
    </message>
    <message>
        <source>fewer arguments than %1 takes</source>
        <translation>weniger Argumente, als %1 nimmt</translation>
    </message>
    <message>
        <source>a &quot;?&quot; where it does not belong</source>
        <translation>ein &quot;?&quot;, wo es nicht hingehört</translation>
    </message>
    <message>
        <source>the end, where a &quot;?&quot; has no &quot;:&quot;,</source>
        <translation>das Ende, wo ein &quot;?&quot; kein &quot;:&quot; hat,</translation>
    </message>
    <message>
        <source>a &quot;:&quot; without its &quot;?&quot;</source>
        <translation>ein &quot;:&quot; ohne sein &quot;?&quot;</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>something that cannot be read</source>
        <translation>etwas, das nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>an empty assignment where &quot;FIELD = FORMULA&quot; belongs</source>
        <translation>eine leere Zuweisung, wo &quot;FELD = FORMEL&quot; hingehört</translation>
    </message>
    <message>
        <source>no &quot;=&quot;: an assignment is &quot;FIELD = FORMULA&quot;, as &quot;Weight = Weight * 1.1&quot;,</source>
        <translation>kein &quot;=&quot;: eine Zuweisung ist &quot;FELD = FORMEL&quot;, etwa &quot;Weight = Weight * 1.1&quot;,</translation>
    </message>
    <message>
        <source>unknown field %1 before &quot;=&quot;</source>
        <translation>unbekanntes Feld %1 vor &quot;=&quot;</translation>
    </message>
    <message>
        <source>unknown field %1 (did you mean %2?) before &quot;=&quot;</source>
        <translation>unbekanntes Feld %1 (meinten Sie %2?) vor &quot;=&quot;</translation>
    </message>
    <message>
        <source>%1 holds text, which formulas do not set,</source>
        <translation>%1 enthält Text, den Formeln nicht setzen,</translation>
    </message>
    <message>
        <source>%1 set a second time</source>
        <translation>%1 ein zweites Mal gesetzt</translation>
    </message>
    <message>
        <source>the expression has not been read</source>
        <translation>der Ausdruck wurde nicht gelesen</translation>
    </message>
    <message>
        <source>%1 holds %2, which is no number to work with</source>
        <translation>%1 enthält %2, also keine Zahl, mit der sich rechnen lässt</translation>
    </message>
    <message>
        <source>a division by zero</source>
        <translation>eine Division durch null</translation>
    </message>
    <message>
        <source>a negative number raised to a fraction</source>
        <translation>eine negative Zahl hoch einem Bruch</translation>
    </message>
    <message>
        <source>the square root of a negative number</source>
        <translation>die Quadratwurzel einer negativen Zahl</translation>
    </message>
    <message>
        <source>record %1 has no script</source>
        <translation>Datensatz %1 hat kein Skript</translation>
    </message>
    <message>
        <source>a script of %1 bytes is too short: one shorter than %2 bytes is no longer read as a script</source>
        <translation>ein Skript von %1 Bytes ist zu kurz: eines, das kürzer als %2 Bytes ist, wird nicht mehr als Skript gelesen</translation>
    </message>
    <message>
        <source>The file could not be opened, so no scripts could be read from it.</source>
        <translation>Die Datei konnte nicht geöffnet werden, daher konnten keine Skripte aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The file&apos;s header gives its length as %1 bytes, but it holds %2 bytes; only the records inside both were read.</source>
        <translation>Der Kopf der Datei gibt ihre Länge mit %1 Bytes an, sie enthält aber %2 Bytes; nur die Datensätze innerhalb beider wurden gelesen.</translation>
    </message>
    <message>
        <source>The file could not be opened, so no vehicles could be read from it.</source>
        <translation>Die Datei konnte nicht geöffnet werden, daher konnten keine Fahrzeuge aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The file is too short to be a vehicles file, so no vehicles could be read from it.</source>
        <translation>Die Datei ist zu kurz für eine Fahrzeugdatei, daher konnten keine Fahrzeuge aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The file is too large to be read into the memory available, so no vehicles could be read from it.</source>
        <translation>Die Datei ist zu groß für den verfügbaren Speicher, daher konnten keine Fahrzeuge aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The file is damaged: its header gives a negative number of vehicles (%1), so no vehicles could be read from it.</source>
        <translation>Die Datei ist beschädigt: Ihr Kopf gibt eine negative Zahl von Fahrzeugen an (%1), daher konnten keine Fahrzeuge aus ihr gelesen werden.</translation>
    </message>
    <message>
        <source>The vehicles were not saved: the file was read for its values alone. Nothing was written.</source>
        <translation>Die Fahrzeuge wurden nicht gespeichert: Die Datei wurde nur für ihre Werte gelesen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The vehicles were not saved: vehicle %1 no longer lies inside the file. Nothing was written.</source>
        <translation>Die Fahrzeuge wurden nicht gespeichert: Fahrzeug %1 liegt nicht mehr innerhalb der Datei. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The vehicle record cannot be copied: the vehicle is not in the file.</source>
        <translation>Der Fahrzeugdatensatz kann nicht kopiert werden: Das Fahrzeug ist nicht in der Datei.</translation>
    </message>
    <message>
        <source>The vehicle record cannot be copied: the record of %1 is only %2 bytes long, shorter than the %3 bytes a copy needs. Nothing was changed.</source>
        <translation>Der Fahrzeugdatensatz kann nicht kopiert werden: Der Datensatz von %1 ist nur %2 Bytes lang, kürzer als die %3 Bytes, die eine Kopie braucht. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The vehicle record could not be copied</source>
        <translation>Der Fahrzeugdatensatz konnte nicht kopiert werden</translation>
    </message>
    <message>
        <source>The vehicle record could not be copied: the source record could not be read in full from the file. Nothing was written.</source>
        <translation>Der Fahrzeugdatensatz konnte nicht kopiert werden: Der Quelldatensatz konnte nicht vollständig aus der Datei gelesen werden. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The weapons were not saved: the file no longer holds every weapon that was read. Nothing was written.</source>
        <translation>Die Waffen wurden nicht gespeichert: Die Datei enthält nicht mehr jede Waffe, die gelesen wurde. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The file could not be opened, so no weapons are listed.</source>
        <translation>Die Datei konnte nicht geöffnet werden, daher werden keine Waffen aufgeführt.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>an empty value is not taken: give a number</source>
        <translation>ein leerer Wert wird nicht angenommen: Geben Sie eine Zahl an</translation>
    </message>
    <message>
        <source>%1 is no number: the decimal point is &quot;.&quot;, not &quot;,&quot;</source>
        <translation>%1 ist keine Zahl: Der Dezimalpunkt ist „.“, nicht „,“</translation>
    </message>
    <message>
        <source>%1 is beyond the range of the numbers this value holds</source>
        <translation>%1 liegt außerhalb des Bereichs der Zahlen, die dieser Wert fasst</translation>
    </message>
    <message>
        <source>the result is not a number</source>
        <translation>das Ergebnis ist keine Zahl</translation>
    </message>
    <message>
        <source>the result is beyond any number</source>
        <translation>das Ergebnis liegt jenseits jeder Zahl</translation>
    </message>
    <message>
        <source>the notes are not JSON: %1</source>
        <translation>die Notizen sind kein JSON: %1</translation>
    </message>
    <message>
        <source>the file holds no &quot;notes&quot; list</source>
        <translation>die Datei enthält keine Liste &quot;notes&quot;</translation>
    </message>
    <message>
        <source>a note is an object with a name, an offset and a type</source>
        <translation>eine Notiz ist ein Objekt mit einem Namen, einem Versatz und einem Typ</translation>
    </message>
    <message>
        <source>the note has no name</source>
        <translation>die Notiz hat keinen Namen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no offset inside the record</source>
        <translation>&quot;%1&quot; hat keinen Versatz innerhalb des Datensatzes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no type of uint8, uint16, int32, float32, bytes or text</source>
        <translation>&quot;%1&quot; hat keinen Typ uint8, uint16, int32, float32, bytes oder text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is of type %2 and needs a size</source>
        <translation>&quot;%1&quot; ist vom Typ %2 und braucht eine Größe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; runs past the end of the record&apos;s %2 bytes</source>
        <translation>&quot;%1&quot; reicht über das Ende der %2 Bytes des Datensatzes hinaus</translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps the field %2</source>
        <translation>&quot;%1&quot; überlappt das Feld %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps the note &quot;%2&quot;</source>
        <translation>&quot;%1&quot; überlappt die Notiz &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a field</source>
        <translation>&quot;%1&quot; ist der Name eines Felds</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>&quot;%1&quot; ist zweimal angegeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a min that is no number</source>
        <translation>&quot;%1&quot; hat ein min, das keine Zahl ist</translation>
    </message>
    <message>
        <source>the result is infinite</source>
        <translation>das Ergebnis ist unendlich</translation>
    </message>
    <message>
        <source>%1 holds text, not a number</source>
        <translation>%1 enthält Text, keine Zahl</translation>
    </message>
    <message>
        <source>the result %1 is no whole number, and %2 takes whole numbers only (round() makes one)</source>
        <translation>das Ergebnis %1 ist keine ganze Zahl, und %2 nimmt nur ganze Zahlen (round() macht eine daraus)</translation>
    </message>
    <message>
        <source>the result %1 is too large for %2</source>
        <translation>das Ergebnis %1 ist zu groß für %2</translation>
    </message>
    <message>
        <source>the result %1 is no value of a check box: 1 (checked) or 0 (not checked)</source>
        <translation>das Ergebnis %1 ist kein Wert eines Kontrollkästchens: 1 (angekreuzt) oder 0 (nicht angekreuzt)</translation>
    </message>
    <message>
        <source>the result %1 is no number of a %2</source>
        <translation>das Ergebnis %1 ist keine Zahl eines %2</translation>
    </message>
    <message>
        <source>the result %1 is the number of no %2 name</source>
        <translation>das Ergebnis %1 ist die Zahl keines %2-Namens</translation>
    </message>
    <message>
        <source>%1 cannot be set to %2</source>
        <translation>%1 kann nicht auf %2 gesetzt werden</translation>
    </message>
    <message>
        <source>%1 cannot be set to %2: %3</source>
        <translation>%1 kann nicht auf %2 gesetzt werden: %3</translation>
    </message>
    <message>
        <source>%1 is no value of %2: it holds %3</source>
        <translation>%1 ist kein Wert von %2: es enthält %3</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a whole number from 0 to %1</source>
        <translation>eine ganze Zahl von 0 bis %1</translation>
    </message>
    <message>
        <source>a text of up to %1 characters</source>
        <translation>einen Text von bis zu %1 Zeichen</translation>
    </message>
    <message>
        <source>%1; nothing was written</source>
        <translation>%1; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>a resolution file is a JSON object whose &quot;resolve&quot; object is keyed by record name</source>
        <translation>eine Auflösungsdatei ist ein JSON-Objekt, dessen Objekt &quot;resolve&quot; nach Datensatznamen geschlüsselt ist</translation>
    </message>
    <message>
        <source>the resolution is for a %1 file, not a %2 file</source>
        <translation>die Auflösung ist für eine %1-Datei, nicht für eine %2-Datei</translation>
    </message>
    <message>
        <source>no record of the stock file is named %1</source>
        <translation>kein Datensatz der Originaldatei heißt %1</translation>
    </message>
    <message>
        <source>the resolutions of %1 must be a JSON object keyed by field</source>
        <translation>die Auflösungen von %1 müssen ein JSON-Objekt sein, nach Feldern geschlüsselt</translation>
    </message>
    <message>
        <source>%1 is no value of a %2 file</source>
        <translation>%1 ist kein Wert einer %2-Datei</translation>
    </message>
    <message>
        <source>the resolution of %1 of %2 must be a mod&apos;s name, {&quot;mod&quot;: &lt;name&gt;} or {&quot;value&quot;: &lt;value&gt;}</source>
        <translation>die Auflösung von %1 von %2 muss der Name eines Mods, {&quot;mod&quot;: &lt;name&gt;} oder {&quot;value&quot;: &lt;value&gt;} sein</translation>
    </message>
    <message>
        <source>%1 has no record %2 to take %3 from</source>
        <translation>%1 hat keinen Datensatz %2, aus dem %3 genommen werden könnte</translation>
    </message>
    <message>
        <source>no mod changes %1 of %2, so there is nothing to resolve</source>
        <translation>kein Mod ändert %1 von %2, also gibt es nichts aufzulösen</translation>
    </message>
    <message>
        <source>%1 is no way to carry a value: value, difference or ratio</source>
        <translation>%1 ist keine Art, einen Wert zu übernehmen: value, difference oder ratio</translation>
    </message>
    <message>
        <source>%1 is no field of %2</source>
        <translation>%1 ist kein Feld von %2</translation>
    </message>
    <message>
        <source>%1 is carried as its value only: it is no number to add to or multiply</source>
        <translation>%1 wird nur als Wert übernommen: es ist keine Zahl zum Addieren oder Multiplizieren</translation>
    </message>
    <message>
        <source>no record is named %1</source>
        <translation>kein Datensatz heißt %1</translation>
    </message>
    <message>
        <source>%1 records are named %2; name one by its index</source>
        <translation>%1 Datensätze heißen %2; nennen Sie einen über seinen Index</translation>
    </message>
    <message>
        <source>%1 holds no number in both records (%2 and %3): carry it as a value</source>
        <translation>%1 enthält nicht in beiden Datensätzen eine Zahl (%2 und %3): übernehmen Sie es als Wert</translation>
    </message>
    <message>
        <source>%1 is 0 in the record compared with, so no ratio leads from it to %2: carry it as a value or a difference</source>
        <translation>%1 ist im verglichenen Datensatz 0, also führt kein Verhältnis davon zu %2: übernehmen Sie es als Wert oder Differenz</translation>
    </message>
    <message>
        <source>%1 differs in no value from the record compared with: the preset would change nothing</source>
        <translation>%1 unterscheidet sich in keinem Wert vom verglichenen Datensatz: die Vorlage würde nichts ändern</translation>
    </message>
    <message>
        <source>%1 differs in no value of those named from the record compared with: the preset would change nothing</source>
        <translation>%1 unterscheidet sich in keinem der genannten Werte vom verglichenen Datensatz: die Vorlage würde nichts ändern</translation>
    </message>
    <message>
        <source>a preset is a JSON object with its &quot;values&quot;</source>
        <translation>eine Vorlage ist ein JSON-Objekt mit ihren &quot;values&quot;</translation>
    </message>
    <message>
        <source>the preset is for %1 files, not %2</source>
        <translation>die Vorlage ist für %1-Dateien, nicht für %2</translation>
    </message>
    <message>
        <source>a preset needs its &quot;values&quot;: an object of fields, each {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} or {&quot;ratio&quot;: ...}</source>
        <translation>eine Vorlage braucht ihre &quot;values&quot;: ein Objekt von Feldern, jedes {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} oder {&quot;ratio&quot;: ...}</translation>
    </message>
    <message>
        <source>%1 needs one of {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} or {&quot;ratio&quot;: ...}</source>
        <translation>%1 braucht eines von {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} oder {&quot;ratio&quot;: ...}</translation>
    </message>
    <message>
        <source>the value of %1 holds %2, which the game&apos;s text cannot hold</source>
        <translation>der Wert von %1 enthält %2, das der Text des Spiels nicht fassen kann</translation>
    </message>
    <message>
        <source>the difference of %1 must be a number</source>
        <translation>die Differenz von %1 muss eine Zahl sein</translation>
    </message>
    <message>
        <source>the ratio of %1 must be a number</source>
        <translation>das Verhältnis von %1 muss eine Zahl sein</translation>
    </message>
    <message>
        <source>a copy of the records cannot be changed</source>
        <translation>eine Kopie der Datensätze kann nicht geändert werden</translation>
    </message>
    <message>
        <source>the column %1 appears twice</source>
        <translation>die Spalte %1 kommt zweimal vor</translation>
    </message>
    <message>
        <source>the header has no Index column: every row must name its record&apos;s index</source>
        <translation>die Kopfzeile hat keine Spalte Index: jede Zeile muss den Index ihres Datensatzes nennen</translation>
    </message>
    <message>
        <source>the header has no Name column: every row must name its record</source>
        <translation>die Kopfzeile hat keine Spalte Name: jede Zeile muss ihren Datensatz nennen</translation>
    </message>
    <message>
        <source>the row has %1 values where the header names %2</source>
        <translation>die Zeile hat %1 Werte, wo die Kopfzeile %2 nennt</translation>
    </message>
    <message>
        <source>the row has %1 values where the header names %2: the data ends early (the file may be cut short)</source>
        <translation>die Zeile hat %1 Werte, wo die Kopfzeile %2 nennt: die Daten enden vorzeitig (die Datei ist vielleicht abgeschnitten)</translation>
    </message>
    <message>
        <source>the record names %1 twice</source>
        <translation>der Datensatz nennt %1 zweimal</translation>
    </message>
    <message>
        <source>a patch names each record by its key; %1 is no value to change</source>
        <translation>ein Patch nennt jeden Datensatz über seinen Schlüssel; %1 ist kein zu ändernder Wert</translation>
    </message>
    <message>
        <source>the Index must be a number</source>
        <translation>der Index muss eine Zahl sein</translation>
    </message>
    <message>
        <source>the value of %1 must be a text or a number</source>
        <translation>der Wert von %1 muss ein Text oder eine Zahl sein</translation>
    </message>
    <message>
        <source>the patch names %1 twice (also on line %2)</source>
        <translation>der Patch nennt %1 zweimal (auch in Zeile %2)</translation>
    </message>
    <message>
        <source>the changes of %1 must be a JSON object of values</source>
        <translation>die Änderungen von %1 müssen ein JSON-Objekt von Werten sein</translation>
    </message>
    <message>
        <source>each record must be a JSON object</source>
        <translation>jeder Datensatz muss ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>the %1 value %2 holds a NUL character (U+0000), which would end the text in the game&apos;s file</source>
        <translation>der Wert %1 %2 enthält ein NUL-Zeichen (U+0000), das den Text in der Datei des Spiels beenden würde</translation>
    </message>
    <message>
        <source>the %1 value holds the character %2, which the game&apos;s 8-bit text cannot hold</source>
        <translation>der Wert %1 enthält das Zeichen %2, das der 8-Bit-Text des Spiels nicht fassen kann</translation>
    </message>
    <message>
        <source>no record is named %1 in this file</source>
        <translation>kein Datensatz heißt in dieser Datei %1</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot; must be a JSON object of values</source>
        <translation>was %1 &quot;was&quot;, muss ein JSON-Objekt von Werten sein</translation>
    </message>
    <message>
        <source>the &quot;was&quot; names %1 twice</source>
        <translation>&quot;was&quot; nennt %1 zweimal</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot; must be a text or a number</source>
        <translation>was %1 &quot;was&quot;, muss ein Text oder eine Zahl sein</translation>
    </message>
    <message>
        <source>the &quot;was&quot; must be a JSON object keyed by record name</source>
        <translation>&quot;was&quot; muss ein JSON-Objekt sein, nach Datensatznamen geschlüsselt</translation>
    </message>
    <message>
        <source>record name</source>
        <translation>des Datensatznamens</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>standard output cannot take both %1 and %2; nothing was written</source>
        <translation>die Standardausgabe kann nicht %1 und %2 zugleich aufnehmen; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 is standard output, which cannot take both %2 and %3; nothing was written</source>
        <translation>%1 ist die Standardausgabe, die nicht %2 und %3 zugleich aufnehmen kann; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 is a device or a socket, which is written neither as a file nor as a stream; nothing was written</source>
        <translation>%1 ist ein Gerät oder ein Socket, das weder als Datei noch als Datenstrom geschrieben wird; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 names %2 %3: writing %4 there would replace it; nothing was written</source>
        <translation>%1 bezeichnet %2 %3: %4 dorthin zu schreiben würde sie ersetzen; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 (%2) is in the way of %3: writing %4 replaces %5; nothing was written</source>
        <translation>%1 (%2) steht %3 im Weg: %4 zu schreiben ersetzt %5; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 would take both %2 and %3, one replacing the other; nothing was written</source>
        <translation>%1 würde %2 und %3 zugleich aufnehmen, das eine würde das andere ersetzen; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 (%2) is in the way of the save of %3, which writes %4; nothing was written</source>
        <translation>%1 (%2) steht dem Speichern von %3 im Weg, das %4 schreibt; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>standard output is %1 %2: what the command writes there would change it; nothing was written</source>
        <translation>die Standardausgabe ist %1 %2: was der Befehl dorthin schreibt, würde sie ändern; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>standard output is %1, which %2 replaces: what the command writes there would be lost; nothing was written</source>
        <translation>die Standardausgabe ist %1, das %2 ersetzt: was der Befehl dorthin schreibt, ginge verloren; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 %2 has been changed by another program since it was read; nothing was written</source>
        <translation>%1 %2 wurde seit dem Lesen von einem anderen Programm geändert; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1: %2; nothing was written</source>
        <translation>%1: %2; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 could not be replaced (%2); nothing was written</source>
        <translation>%1 konnte nicht ersetzt werden (%2); es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>the option %1 takes no value</source>
        <translation>die Option %1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>the option %1 needs a value</source>
        <translation>die Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>the option %1 needs a value, and &quot;&quot; is none</source>
        <translation>die Option %1 braucht einen Wert, und &quot;&quot; ist keiner</translation>
    </message>
    <message>
        <source>unknown code page %1 (auto%2)</source>
        <translation>unbekannte Codepage %1 (auto%2)</translation>
    </message>
    <message>
        <source>unknown code page %1 in VELKORA_CODE_PAGE (auto%2)</source>
        <translation>unbekannte Codepage %1 in VELKORA_CODE_PAGE (auto%2)</translation>
    </message>
    <message>
        <source>standard output cannot be written (the console does not take it)</source>
        <translation>die Standardausgabe kann nicht geschrieben werden (die Konsole nimmt sie nicht an)</translation>
    </message>
    <message>
        <source>standard output cannot be written (%1)</source>
        <translation>die Standardausgabe kann nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>standard output cannot be written (the write failed)</source>
        <translation>die Standardausgabe kann nicht geschrieben werden (das Schreiben ist fehlgeschlagen)</translation>
    </message>
    <message>
        <source>a game file cannot be read from standard input: name the file (a file named - as ./-)</source>
        <translation>eine Spieldatei kann nicht von der Standardeingabe gelesen werden: Nennen Sie die Datei (eine Datei namens - als ./-)</translation>
    </message>
    <message>
        <source>%1 is no vehicles, weapons or scene file (unknown file kind)</source>
        <translation>%1 ist keine Fahrzeug-, Waffen- oder Szenendatei (unbekannte Dateiart)</translation>
    </message>
    <message>
        <source>standard input cannot be read</source>
        <translation>die Standardeingabe kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>standard input cannot be read (%1)</source>
        <translation>die Standardeingabe kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>--notes is for the records of a vehicles or weapons file</source>
        <translation>--notes ist für die Datensätze einer Fahrzeug- oder Waffendatei</translation>
    </message>
    <message>
        <source>the condition %1 cannot be read: %2</source>
        <translation>die Bedingung %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the formula %1 cannot be read: %2</source>
        <translation>die Formel %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the preset cannot be used: %1</source>
        <translation>die Vorlage kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>a working copy %1 cannot be made (%2)</source>
        <translation>eine Arbeitskopie %1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was read</source>
        <translation>%1 wurde seit dem Lesen von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>%1 could not be saved</source>
        <translation>%1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>%1; %2 is left as it was</source>
        <translation>%1; %2 bleibt, wie es war</translation>
    </message>
    <message>
        <source>it ends before vehicle %1 begins</source>
        <translation>sie endet, bevor Fahrzeug %1 beginnt</translation>
    </message>
    <message>
        <source>vehicle %1 is too short to hold a vehicle&apos;s values</source>
        <translation>Fahrzeug %1 ist zu kurz, um die Werte eines Fahrzeugs zu fassen</translation>
    </message>
    <message>
        <source>vehicle %1 reaches past the end of the file</source>
        <translation>Fahrzeug %1 reicht über das Ende der Datei hinaus</translation>
    </message>
    <message>
        <source>the logarithm of zero or a negative number</source>
        <translation>der Logarithmus von null oder einer negativen Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a max that is no number</source>
        <translation>&quot;%1&quot; hat ein max, das keine Zahl ist</translation>
    </message>
    <message>
        <source>%1 &quot;was&quot;</source>
        <translation>%1 &quot;was&quot;</translation>
    </message>
    <message>
        <source>the records of this file hold no numbers to test</source>
        <translation>die Datensätze dieser Datei enthalten keine Zahlen zum Prüfen</translation>
    </message>
    <message>
        <source>the name %1 is not unique in this file (records %2), so the patch cannot tell which record it means</source>
        <translation>der Name %1 ist in dieser Datei nicht eindeutig (Datensätze %2), daher lässt sich nicht sagen, welchen Datensatz der Patch meint</translation>
    </message>
    <message>
        <source>the record gives no Index</source>
        <translation>der Datensatz gibt keinen Index an</translation>
    </message>
    <message>
        <source>the Index %1 is no record index</source>
        <translation>der Index %1 ist kein Datensatzindex</translation>
    </message>
    <message>
        <source>there is no record %1 in this file (it holds none)</source>
        <translation>in dieser Datei gibt es keinen Datensatz %1 (sie enthält keine)</translation>
    </message>
    <message>
        <source>there is no record %1 in this file (it holds records 0 to %2)</source>
        <translation>in dieser Datei gibt es keinen Datensatz %1 (sie enthält die Datensätze 0 bis %2)</translation>
    </message>
    <message>
        <source>record %1 has no script that the editor shows</source>
        <translation>Datensatz %1 hat kein Skript, das der Editor anzeigt</translation>
    </message>
    <message>
        <source>the record gives no Name</source>
        <translation>der Datensatz gibt keinen Name an</translation>
    </message>
    <message>
        <source>record %1 is named %2 in this file, not %3</source>
        <translation>Datensatz %1 heißt in dieser Datei %2, nicht %3</translation>
    </message>
    <message>
        <source>record %1 is given twice (also on line %2)</source>
        <translation>Datensatz %1 ist zweimal angegeben (auch in Zeile %2)</translation>
    </message>
    <message>
        <source>%1 may be %2 (&quot;.&quot; between thousands, as a file with decimal commas writes them) or %3 (&quot;.&quot; as the decimal point): write %2 or %3 instead</source>
        <translation>%1 kann %2 sein („.“ zwischen Tausendern, wie eine Datei mit Dezimalkommas sie schreibt) oder %3 („.“ als Dezimalpunkt): schreiben Sie stattdessen %2 oder %3</translation>
    </message>
    <message>
        <source>%1 is what the file holds as the code page %2 reads it, and the game&apos;s text is read in %3 now: import the data in the code page it was exported in</source>
        <translation>%1 ist das, was die Datei enthält, wie die Codepage %2 es liest, und der Spieltext wird jetzt in %3 gelesen: importieren Sie die Daten in der Codepage, in der sie exportiert wurden</translation>
    </message>
    <message>
        <source>%1 looks like the UTF-8 text %2 read in the wrong character set (open the data as UTF-8)</source>
        <translation>%1 sieht aus wie der UTF-8-Text %2, im falschen Zeichensatz gelesen (öffnen Sie die Daten als UTF-8)</translation>
    </message>
    <message>
        <source>%1 where the file holds %2 looks like a spreadsheet&apos;s misreading (%3)</source>
        <translation>%1, wo die Datei %2 enthält, sieht aus wie ein Lesefehler einer Tabellenkalkulation (%3)</translation>
    </message>
    <message>
        <source>record %1 has no name, so the editor cannot change it</source>
        <translation>Datensatz %1 hat keinen Namen, daher kann der Editor ihn nicht ändern</translation>
    </message>
    <message>
        <source>the values could not be applied: %1</source>
        <translation>die Werte konnten nicht angewendet werden: %1</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together</source>
        <translation>%1 von %2 würde als %3 enden, nicht als %4: Datensätze eines Namens ändern sich gemeinsam</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6</source>
        <translation>%1 von %2 würde als %3 enden, nicht als %4: Datensätze eines Namens ändern sich gemeinsam, und Zeile %5 ändert %6</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6 to %7</source>
        <translation>%1 von %2 würde als %3 enden, nicht als %4: Datensätze eines Namens ändern sich gemeinsam, und Zeile %5 ändert %6 auf %7</translation>
    </message>
    <message>
        <source>the folder holds both index.csv and index.json, and export writes one of them: remove the one that is not meant, or name the index file to import</source>
        <translation>der Ordner enthält sowohl index.csv als auch index.json, und der Export schreibt nur eine davon: entfernen Sie die nicht gemeinte oder nennen Sie die zu importierende Indexdatei</translation>
    </message>
    <message>
        <source>the folder holds no index.csv or index.json</source>
        <translation>der Ordner enthält weder index.csv noch index.json</translation>
    </message>
    <message>
        <source>the index file %1 cannot be read: it is a folder</source>
        <translation>die Indexdatei %1 kann nicht gelesen werden: sie ist ein Ordner</translation>
    </message>
    <message>
        <source>the index file %1 cannot be read (%2)</source>
        <translation>die Indexdatei %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the CodePage %1 is no code page of game text</source>
        <translation>CodePage %1 ist keine Codepage für Spieltext</translation>
    </message>
    <message>
        <source>the scripts were exported with the game&apos;s text in the code page %1, and it is read in %2 now: import them in %1</source>
        <translation>die Skripte wurden mit dem Spieltext in der Codepage %1 exportiert, und er wird jetzt in %2 gelesen: importieren Sie sie in %1</translation>
    </message>
    <message>
        <source>the File %1 is no file name in the folder</source>
        <translation>File %1 ist kein Dateiname im Ordner</translation>
    </message>
    <message>
        <source>the script file %1 cannot be read: it is a folder</source>
        <translation>die Skriptdatei %1 kann nicht gelesen werden: sie ist ein Ordner</translation>
    </message>
    <message>
        <source>the script file %1 cannot be read (%2)</source>
        <translation>die Skriptdatei %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the script file %1 holds the character %2, which the game&apos;s 8-bit text cannot hold</source>
        <translation>die Skriptdatei %1 enthält das Zeichen %2, das der 8-Bit-Text des Spiels nicht fassen kann</translation>
    </message>
    <message>
        <source>the script holds a NUL character (U+0000), which would end it in the editor and the game</source>
        <translation>das Skript enthält ein NUL-Zeichen (U+0000), das es im Editor und im Spiel beenden würde</translation>
    </message>
    <message>
        <source>the script would be shorter than %1 bytes, and so short a script is no longer read as a script</source>
        <translation>das Skript wäre kürzer als %1 Bytes, und ein so kurzes Skript wird nicht mehr als Skript gelesen</translation>
    </message>
    <message>
        <source>%1 is no value of this check box: %2 (checked) or %3 (not checked)</source>
        <translation>%1 ist kein Wert dieses Kontrollkästchens: %2 (angekreuzt) oder %3 (nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 is out of range: %2 takes whole numbers from 0 to %3</source>
        <translation>%1 liegt außerhalb des Bereichs: %2 nimmt ganze Zahlen von 0 bis %3</translation>
    </message>
    <message>
        <source>%1 is longer than the %2 characters an Object holds</source>
        <translation>%1 ist länger als die %2 Zeichen, die ein Object fasst</translation>
    </message>
    <message>
        <source>%1 is no %2 name; the names are %3</source>
        <translation>%1 ist kein Name von %2; die Namen sind %3</translation>
    </message>
    <message>
        <source>a save makes its journal %1 beside the file before it writes, and a folder of that name is in the way: move or rename that folder, then save again</source>
        <translation>beim Speichern entsteht vor dem Schreiben neben der Datei das Journal %1, aber ein Ordner dieses Namens ist im Weg: Verschieben Sie diesen Ordner oder benennen Sie ihn um, dann speichern Sie erneut</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>die Datei kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the journal %1 of an earlier save is beside the file and cannot be removed (%2): remove it, then save again</source>
        <translation>das Journal %1 eines früheren Speicherns liegt neben der Datei und kann nicht entfernt werden (%2): Entfernen Sie es, dann speichern Sie erneut</translation>
    </message>
    <message>
        <source>a save of this file that was stopped part-way has not been taken back yet (its journal %1 is beside the file): open the file again to have that save taken back, then make the changes again</source>
        <translation>ein mittendrin angehaltenes Speichern dieser Datei ist noch nicht zurückgenommen (sein Journal %1 liegt neben der Datei): Öffnen Sie die Datei erneut, damit dieses Speichern zurückgenommen wird, dann nehmen Sie die Änderungen erneut vor</translation>
    </message>
    <message>
        <source>the journal %1 of an earlier save that was stopped part-way is beside the file, but %2, so opening the file does not apply it: if the file is as it should be, move the journal away, then save again</source>
        <translation>das Journal %1 eines früheren, mittendrin angehaltenen Speicherns liegt neben der Datei, aber %2, daher wendet das Öffnen der Datei es nicht an: Wenn die Datei so ist, wie sie sein soll, verschieben Sie das Journal, dann speichern Sie erneut</translation>
    </message>
    <message>
        <source>%1 is in the way of the journal a save makes beside the file, and nothing shows that Velkora made it for this file (%2): move it away, then save again</source>
        <translation>%1 ist dem Journal im Weg, das beim Speichern neben der Datei entsteht, und nichts zeigt, dass Velkora es für diese Datei angelegt hat (%2): Verschieben Sie es, dann speichern Sie erneut</translation>
    </message>
    <message>
        <source>%1 is negative, and the editor takes no negative numbers here</source>
        <translation>%1 ist negativ, und der Editor nimmt hier keine negativen Zahlen</translation>
    </message>
    <message>
        <source>%1 is too large for this value</source>
        <translation>%1 ist zu groß für diesen Wert</translation>
    </message>
    <message>
        <source>%1 (record %2), %3: %4</source>
        <translation>%1 (Datensatz %2), %3: %4</translation>
    </message>
    <message>
        <source>the value %1 is no number to add to</source>
        <translation>der Wert %1 ist keine Zahl, zu der sich etwas addieren lässt</translation>
    </message>
    <message>
        <source>the value %1 is no number to multiply</source>
        <translation>der Wert %1 ist keine Zahl, die sich multiplizieren lässt</translation>
    </message>
    <message>
        <source>the result %1 is too large for a value</source>
        <translation>das Ergebnis %1 ist zu groß für einen Wert</translation>
    </message>
    <message>
        <source>the condition has no value here (%1)</source>
        <translation>die Bedingung hat hier keinen Wert (%1)</translation>
    </message>
    <message>
        <source>the result %1</source>
        <translation>das Ergebnis %1</translation>
    </message>
    <message>
        <source>the records named %1 change together, and this gives them different values (%2)</source>
        <translation>die Datensätze namens %1 ändern sich gemeinsam, und dies gibt ihnen verschiedene Werte (%2)</translation>
    </message>
    <message>
        <source>%1 in record %2</source>
        <translation>%1 in Datensatz %2</translation>
    </message>
    <message>
        <source>the record&apos;s name is not changed by pasting</source>
        <translation>der Name des Datensatzes wird durch Einfügen nicht geändert</translation>
    </message>
    <message>
        <source>velkora_%1.qm is in none of %2</source>
        <translation>velkora_%1.qm liegt in keinem dieser Ordner: %2</translation>
    </message>
    <message>
        <source>The file is damaged: %1.</source>
        <translation>Die Datei ist beschädigt: %1.</translation>
    </message>
    <message>
        <source>%1 It announces 1 vehicle, but none of them lies wholly inside the file, so none was loaded.</source>
        <translation>%1 Sie kündigt 1 Fahrzeug an, aber keines liegt vollständig in der Datei, daher wurde keines geladen.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but none of them lies wholly inside the file, so none was loaded.</source>
        <translation>%1 Sie kündigt %2 Fahrzeuge an, aber keines davon liegt vollständig in der Datei, daher wurde keines geladen.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but only the first 1 lies wholly inside the file. Only that one was loaded, and the rest of the file will not be changed.</source>
        <translation>%1 Sie kündigt %2 Fahrzeuge an, aber nur das erste liegt vollständig in der Datei. Nur dieses wurde geladen, und der Rest der Datei wird nicht geändert.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but only the first %3 lie wholly inside the file. Only those were loaded, and the rest of the file will not be changed.</source>
        <translation>%1 Sie kündigt %2 Fahrzeuge an, aber nur die ersten %3 liegen vollständig in der Datei. Nur diese wurden geladen, und der Rest der Datei wird nicht geändert.</translation>
    </message>
    <message>
        <source>The file is shorter than a complete weapons file (%1 of %2 bytes).</source>
        <translation>Die Datei ist kürzer als eine vollständige Waffendatei (%1 von %2 Bytes).</translation>
    </message>
    <message>
        <source>%1 Only the %2 records it holds completely are listed, and only they will be saved.</source>
        <translation>%1 Nur die %2 Datensätze, die sie vollständig enthält, werden aufgeführt, und nur sie werden gespeichert.</translation>
    </message>
    <message>
        <source>The file is being saved by another run of Velkora at this moment, so it was not read: open it again once that save is done.</source>
        <translation>Die Datei wird gerade von einer anderen laufenden Velkora gespeichert, daher wurde sie nicht gelesen: Öffnen Sie sie erneut, sobald dieses Speichern beendet ist.</translation>
    </message>
    <message>
        <source>A save of this file was stopped part-way and has not been taken back, so the file may hold some of that save&apos;s values and not others: open it in the Velkora editor, or import or patch it with velkora-cli, to have that save taken back.</source>
        <translation>Ein Speichern dieser Datei wurde mittendrin angehalten und nicht zurückgenommen, daher kann die Datei einige Werte dieses Speicherns enthalten und andere nicht: Öffnen Sie sie im Velkora-Editor, oder importieren oder patchen Sie sie mit velkora-cli, damit dieses Speichern zurückgenommen wird.</translation>
    </message>
    <message>
        <source>A save of this file was stopped part-way and could not be taken back now (%1), so the file may hold some of that save&apos;s values and not others: the journal %2 beside it keeps the values the file had, and opening the file again once it can be written takes that save back.</source>
        <translation>Ein Speichern dieser Datei wurde mittendrin angehalten und konnte jetzt nicht zurückgenommen werden (%1), daher kann die Datei einige Werte dieses Speicherns enthalten und andere nicht: Das Journal %2 neben ihr bewahrt die Werte, die die Datei hatte, und erneutes Öffnen der Datei, sobald sie beschrieben werden kann, nimmt dieses Speichern zurück.</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The journal %1 of a save of this file that was stopped part-way is there, but %2, so it cannot be told whether the file holds some of that save&apos;s values and not others: it was not applied and is left where it is, and the file cannot be saved while it is there (if the file is as it should be, move the journal away).</source>
        <translation>Das Journal %1 eines mittendrin angehaltenen Speicherns dieser Datei ist da, aber %2, daher lässt sich nicht sagen, ob die Datei einige Werte dieses Speicherns enthält und andere nicht: Es wurde nicht angewendet und bleibt, wo es ist, und die Datei kann nicht gespeichert werden, solange es da ist (wenn die Datei so ist, wie sie sein soll, verschieben Sie das Journal).</translation>
    </message>
    <message>
        <source>%1: a save of this file was stopped before it was complete (the program was ended, or the computer went off). It has been taken back: the file is as it was before that save.</source>
        <translation>%1: Ein Speichern dieser Datei wurde angehalten, bevor es vollständig war (das Programm wurde beendet, oder der Computer ging aus). Es wurde zurückgenommen: Die Datei ist so, wie sie vor diesem Speichern war.</translation>
    </message>
    <message>
        <source>%1 Left alone beside it, as nothing shows that Velkora made it for it: %2.</source>
        <translation>%1 Daneben unangetastet gelassen, da nichts zeigt, dass Velkora es für sie angelegt hat: %2.</translation>
    </message>
    <message>
        <source>%1 Left alone beside it, as nothing shows that Velkora made them for it: %2.</source>
        <translation>%1 Daneben unangetastet gelassen, da nichts zeigt, dass Velkora sie für sie angelegt hat: %2.</translation>
    </message>
    <message>
        <source>%1: left alone beside the file, as nothing shows that Velkora made it for it: %2.</source>
        <translation>%1: neben der Datei unangetastet gelassen, da nichts zeigt, dass Velkora es für sie angelegt hat: %2.</translation>
    </message>
    <message>
        <source>%1: left alone beside the file, as nothing shows that Velkora made them for it: %2.</source>
        <translation>%1: neben der Datei unangetastet gelassen, da nichts zeigt, dass Velkora sie für sie angelegt hat: %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>no save of this kind of file keeps a journal</source>
        <translation>kein Speichern dieser Art von Datei führt ein Journal</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>es kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>es ist beschädigt</translation>
    </message>
    <message>
        <source>it is the journal of another file</source>
        <translation>es ist das Journal einer anderen Datei</translation>
    </message>
    <message>
        <source>it does not fit the file, which has been changed since</source>
        <translation>es passt nicht zur Datei, die seitdem geändert wurde</translation>
    </message>
    <message>
        <source>it has other names</source>
        <translation>es hat weitere Namen</translation>
    </message>
    <message>
        <source>it changed while it was looked at</source>
        <translation>es hat sich geändert, während es angesehen wurde</translation>
    </message>
    <message>
        <source>it is no mark of Velkora&apos;s</source>
        <translation>es ist keine Markierung von Velkora</translation>
    </message>
    <message>
        <source>it is the mark of another file</source>
        <translation>es ist die Markierung einer anderen Datei</translation>
    </message>
    <message>
        <source>looks like the UTF-8 text %1 read in the wrong character set</source>
        <translation>sieht aus wie der UTF-8-Text %1, im falschen Zeichensatz gelesen</translation>
    </message>
    <message>
        <source>1000 times the old value: a &quot;.&quot; read as a thousands separator?</source>
        <translation>das 1000-Fache des alten Werts: ein „.“ als Tausendertrennzeichen gelesen?</translation>
    </message>
    <message>
        <source>the old value divided by 1000: a thousands separator read as a decimal point?</source>
        <translation>der alte Wert durch 1000 geteilt: ein Tausendertrennzeichen als Dezimalpunkt gelesen?</translation>
    </message>
    <message>
        <source>the old value rounded to a whole number: a number format that shows fewer digits?</source>
        <translation>der alte Wert auf eine ganze Zahl gerundet: ein Zahlenformat, das weniger Stellen zeigt?</translation>
    </message>
    <message>
        <source>the old value rounded to 1 decimal: a number format that shows fewer digits?</source>
        <translation>der alte Wert auf 1 Nachkommastelle gerundet: ein Zahlenformat, das weniger Stellen zeigt?</translation>
    </message>
    <message>
        <source>the old value rounded to %1 decimals: a number format that shows fewer digits?</source>
        <translation>der alte Wert auf %1 Nachkommastellen gerundet: ein Zahlenformat, das weniger Stellen zeigt?</translation>
    </message>
    <message>
        <source>the old value rounded to 1 significant digit: a number format that shows fewer digits?</source>
        <translation>der alte Wert auf 1 signifikante Stelle gerundet: ein Zahlenformat, das weniger Stellen zeigt?</translation>
    </message>
    <message>
        <source>the old value rounded to %1 significant digits: a number format that shows fewer digits?</source>
        <translation>der alte Wert auf %1 signifikante Stellen gerundet: ein Zahlenformat, das weniger Stellen zeigt?</translation>
    </message>
</context>
<context>
    <name>TBytesModel</name>
    <message>
        <source>uninterpreted</source>
        <translation>nicht gedeutet</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) across the records</source>
        <translation>
            <numerusform>%n Wert in den Datensätzen</numerusform>
            <numerusform>%n Werte in den Datensätzen</numerusform>
        </translation>
    </message>
    <message>
        <source>Offset %1 (%2 in the file): %3</source>
        <translation>Offset %1 (%2 in der Datei): %3</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1 or more values across the records</source>
        <translation>%1 oder mehr Werte in den Datensätzen</translation>
    </message>
</context>
<context>
    <name>TBytesView</name>
    <message>
        <source>&amp;What varies</source>
        <translation>&amp;Was variiert</translation>
    </message>
    <message>
        <source>Colour each offset by how many values the records hold there, and mark what differs from the stock file</source>
        <translation>Jeden Offset danach färben, wie viele Werte die Datensätze dort haben, und markieren, was von der Originaldatei abweicht</translation>
    </message>
    <message>
        <source>Bytes of the record</source>
        <translation>Bytes des Datensatzes</translation>
    </message>
    <message>
        <source>Fields of the record</source>
        <translation>Felder des Datensatzes</translation>
    </message>
    <message>
        <source>The bytes at the cursor as %1</source>
        <translation>Die Bytes am Cursor als %1</translation>
    </message>
    <message>
        <source>No record is selected.</source>
        <translation>Kein Datensatz ist ausgewählt.</translation>
    </message>
    <message>
        <source>%1: %2 bytes at offset %3 of the file. The fields name %4 of the %5 bytes of a record (%6 %).</source>
        <translation>%1: %2 Bytes bei Offset %3 der Datei. Die Felder benennen %4 der %5 Bytes eines Datensatzes (%6 %).</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>(uninterpreted)</source>
        <translation>(nicht gedeutet)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 value.</source>
        <translation>„%1“ ist kein %2-Wert.</translation>
    </message>
    <message>
        <source>Type of the bytes to name</source>
        <translation>Typ der zu benennenden Bytes</translation>
    </message>
    <message>
        <source>&amp;Name...</source>
        <translation>&amp;Benennen...</translation>
    </message>
    <message>
        <source>&amp;Open Notes...</source>
        <translation>Notizen ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Save Notes &amp;As...</source>
        <translation>Notizen speichern &amp;unter...</translation>
    </message>
    <message>
        <source>The notes were not read: %1</source>
        <translation>Die Notizen wurden nicht gelesen: %1</translation>
    </message>
    <message>
        <source>%1 (note)</source>
        <translation>%1 (Notiz)</translation>
    </message>
    <message>
        <source>Name the Bytes</source>
        <translation>Bytes benennen</translation>
    </message>
    <message>
        <source>Name of the %1 at offset %2:</source>
        <translation>Name des %1 bei Offset %2:</translation>
    </message>
    <message>
        <source>The bytes were not named: %1</source>
        <translation>Die Bytes wurden nicht benannt: %1</translation>
    </message>
    <message>
        <source>The notes were not saved: %1</source>
        <translation>Die Notizen wurden nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Open Notes</source>
        <translation>Notizen öffnen</translation>
    </message>
    <message>
        <source>Field notes (*.json);;All files (*)</source>
        <translation>Feldnotizen (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Notes</source>
        <translation>Notizen speichern</translation>
    </message>
    <message>
        <source>%1: %2 bytes at offset %3 of the file, as saved. They are shown, not edited, here.</source>
        <translation>%1: %2 Bytes bei Offset %3 der Datei, wie gespeichert. Sie werden hier gezeigt, nicht bearbeitet.</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Datensatz %1</translation>
    </message>
</context>
<context>
    <name>TChangesReviewForm</name>
    <message>
        <source>Values That Would Change</source>
        <translation>Werte, die sich ändern würden</translation>
    </message>
    <message>
        <source>Values that would change</source>
        <translation>Werte, die sich ändern würden</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Looks like a misreading</source>
        <translation>Sieht falsch gelesen aus</translation>
    </message>
    <message>
        <source>%1 (record %2)</source>
        <translation>%1 (Datensatz %2)</translation>
    </message>
    <message>
        <source>&amp;Only the marked changes (%1)</source>
        <translation>&amp;Nur die markierten Änderungen (%1)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
</context>
<context>
    <name>TChartPane</name>
    <message>
        <source>is not a number</source>
        <translation>ist keine Zahl</translation>
    </message>
    <message>
        <source>is infinite</source>
        <translation>ist unendlich</translation>
    </message>
    <message>
        <source>is negative</source>
        <translation>ist negativ</translation>
    </message>
    <message>
        <source>is too large to draw</source>
        <translation>ist zu groß zum Zeichnen</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Power band</source>
        <translation>Leistungsband</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>Gänge</translation>
    </message>
    <message>
        <source>What the chart shows</source>
        <translation>Was das Diagramm zeigt</translation>
    </message>
    <message>
        <source>T&amp;orque</source>
        <translation>&amp;Drehmoment</translation>
    </message>
    <message>
        <source>Torque from power and RPM: N·m = 9549 × kW / RPM</source>
        <translation>Drehmoment aus Leistung und Drehzahl: N·m = 9549 × kW / U/min</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>Write the chart as a PNG picture</source>
        <translation>Das Diagramm als PNG-Bild schreiben</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Put the chart&apos;s picture and its points on the clipboard</source>
        <translation>Bild und Punkte des Diagramms in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>Chart of the selected records</source>
        <translation>Diagramm der ausgewählten Datensätze</translation>
    </message>
    <message>
        <source>Page Up and Page Down pick a point; the arrows move it.</source>
        <translation>Bild auf und Bild ab wählen einen Punkt; die Pfeiltasten verschieben ihn.</translation>
    </message>
    <message>
        <source>The file&apos;s points joined by straight lines: not the game&apos;s engine model.</source>
        <translation>Die Punkte der Datei, durch gerade Linien verbunden: nicht das Motormodell des Spiels.</translation>
    </message>
    <message>
        <source>%1, %2 = %3 %4: not drawn.</source>
        <translation>%1, %2 = %3 %4: nicht gezeichnet.</translation>
    </message>
    <message>
        <source>%1: the points are out of order by %2, drawn in the file&apos;s order.</source>
        <translation>%1: die Punkte sind nicht nach %2 geordnet, in der Reihenfolge der Datei gezeichnet.</translation>
    </message>
    <message>
        <source>N·m</source>
        <translation>N·m</translation>
    </message>
    <message>
        <source>%1 (stock)</source>
        <translation>%1 (Original)</translation>
    </message>
    <message>
        <source>%1 torque</source>
        <translation>%1 Drehmoment</translation>
    </message>
    <message>
        <source>%1: %2 = %3, %4 = %5</source>
        <translation>%1: %2 = %3, %4 = %5</translation>
    </message>
    <message>
        <source> (%1 N·m)</source>
        <translation> (%1 N·m)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>%1 is the file %2 read: the picture would replace it. Nothing was written.</source>
        <translation>%1 ist die gelesene Datei %2: das Bild würde sie ersetzen. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The first %1 of the %2 records selected are drawn.</source>
        <translation>Gezeichnet sind die ersten %1 der %2 ausgewählten Datensätze.</translation>
    </message>
</context>
<context>
    <name>TCodeEditor</name>
    <message>
        <source>Go to Rec&amp;ord	F12</source>
        <translation>Zum Dat&amp;ensatz	F12</translation>
    </message>
    <message>
        <source>Find Usag&amp;es	Shift+F12</source>
        <translation>&amp;Verwendungen suchen	Shift+F12</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>Su&amp;chen...	Ctrl+F</translation>
    </message>
    <message>
        <source>Rep&amp;lace...	Ctrl+H</source>
        <translation>Erse&amp;tzen...	Ctrl+H</translation>
    </message>
    <message>
        <source>&amp;Go to Line...	Ctrl+G</source>
        <translation>Gehe zu &amp;Zeile...	Ctrl+G</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>Line number (1 - %1):</source>
        <translation>Zeilennummer (1 - %1):</translation>
    </message>
    <message>
        <source>Not a regular expression: %1</source>
        <translation>Kein regulärer Ausdruck: %1</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>%1 ersetzt</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
</context>
<context>
    <name>TCompareForm</name>
    <message>
        <source>(missing)</source>
        <translation>(fehlt)</translation>
    </message>
    <message>
        <source>(present)</source>
        <translation>(vorhanden)</translation>
    </message>
    <message>
        <source>(%1 bytes)</source>
        <translation>(%1 Byte)</translation>
    </message>
    <message>
        <source>Compare With - %1</source>
        <translation>Vergleichen mit - %1</translation>
    </message>
    <message>
        <source>This file: %1 (as the window holds it, unsaved changes included)
Other file: %2
%3 %4</source>
        <translation>Diese Datei: %1 (wie das Fenster sie hält, mit ungespeicherten Änderungen)
Andere Datei: %2
%3 %4</translation>
    </message>
    <message>
        <source>value differs.</source>
        <translation>Wert unterscheidet sich.</translation>
    </message>
    <message>
        <source>values differ.</source>
        <translation>Werte unterscheiden sich.</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>This File</source>
        <translation>Diese Datei</translation>
    </message>
    <message>
        <source>Other File</source>
        <translation>Andere Datei</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>record %1 of the other file</source>
        <translation>Datensatz %1 der anderen Datei</translation>
    </message>
    <message>
        <source>(whole record)</source>
        <translation>(ganzer Datensatz)</translation>
    </message>
</context>
<context>
    <name>TEditorCaptions</name>
    <message>
        <source>Vehicles Editor</source>
        <translation>Fahrzeug-Editor</translation>
    </message>
    <message>
        <source>Weapons Editor</source>
        <translation>Waffen-Editor</translation>
    </message>
    <message>
        <source>Scene2 Editor</source>
        <translation>Scene2-Editor</translation>
    </message>
</context>
<context>
    <name>TEditorWin</name>
    <message>
        <source>%1 divider</source>
        <translation>%1 – Trenner</translation>
    </message>
    <message>
        <source>More buttons of %1</source>
        <translation>Weitere Schaltflächen: %1</translation>
    </message>
    <message>
        <source>Window tool bar</source>
        <translation>Werkzeugleiste des Fensters</translation>
    </message>
    <message>
        <source>Records and values</source>
        <translation>Datensätze und Werte</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show only the records whose name contains this text (Ctrl+F)</source>
        <translation>Nur die Datensätze zeigen, deren Name diesen Text enthält (Strg+F)</translation>
    </message>
    <message>
        <source>Filter records</source>
        <translation>Datensätze filtern</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>An empty value was not taken: %1.</source>
        <translation>Ein leerer Wert wurde nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not taken: %2.</source>
        <translation>„%1“ wurde nicht übernommen: %2.</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since you last saved it</source>
        <translation>%1 wurde seit Ihrem letzten Speichern von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was opened</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>%1. Reload it and lose your changes?</source>
        <translation>%1. Neu laden und Ihre Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Reload and Keep My Changes</source>
        <translation>Neu laden und meine Änderungen behalten</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Nothing was saved: %1.</source>
        <translation>Es wurde nichts gespeichert: %1.</translation>
    </message>
    <message>
        <source>Unable to Save Changes, Try saving again</source>
        <translation>Änderungen können nicht gespeichert werden, versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Load the file again as it is now on disk</source>
        <translation>Die Datei neu laden, wie sie jetzt auf dem Datenträger ist</translation>
    </message>
    <message>
        <source>Reload and &amp;Keep My Changes</source>
        <translation>Neu laden und meine Änderungen beha&amp;lten</translation>
    </message>
    <message>
        <source>Load the file again as it is now on disk and apply your unsaved changes to it once more</source>
        <translation>Die Datei neu laden, wie sie jetzt auf dem Datenträger ist, und Ihre ungespeicherten Änderungen erneut anwenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>There is no backup of %1. Velkora makes one, next to the file, the first time it writes to the file after opening it.</source>
        <translation>Von %1 gibt es keine Sicherung. Velkora legt eine neben der Datei an, wenn sie nach dem Öffnen zum ersten Mal in die Datei schreibt.</translation>
    </message>
    <message>
        <source>Put the backup %1 back in the place of %2? The file as it is now, and any changes you have not saved, will be lost.</source>
        <translation>Die Sicherung %1 an die Stelle von %2 zurücklegen? Die Datei in ihrem jetzigen Zustand und alle ungespeicherten Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>The backup could not be put back (%1). %2 was not changed.</source>
        <translation>Die Sicherung konnte nicht zurückgelegt werden (%1). %2 wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 cannot be read as it is now: %2

It was not reloaded, and the window keeps your changes.</source>
        <translation>%1 kann in seinem jetzigen Zustand nicht gelesen werden: %2

Er wurde nicht neu geladen, und das Fenster behält Ihre Änderungen.</translation>
    </message>
    <message>
        <source>Your changes cannot be applied to %1 as it is now:
%2

It was not reloaded, and the window keeps your changes.</source>
        <translation>Ihre Änderungen können nicht auf %1 in seinem jetzigen Zustand angewendet werden:
%2

Er wurde nicht neu geladen, und das Fenster behält Ihre Änderungen.</translation>
    </message>
    <message>
        <source>These changes cannot be kept over the reload:
%1

Reload %2 and keep your other changes?</source>
        <translation>Diese Änderungen können beim Neuladen nicht behalten werden:
%1

%2 neu laden und Ihre übrigen Änderungen behalten?</translation>
    </message>
    <message>
        <source>%1, and these values were changed there as well as in this window, each to a value of its own. Choose the value to keep of each; nothing is written until you save.</source>
        <translation>%1, und diese Werte wurden dort wie auch in diesem Fenster geändert, jeweils auf einen eigenen Wert. Wählen Sie, welcher Wert jeweils bleibt; nichts wird geschrieben, bis Sie speichern.</translation>
    </message>
    <message>
        <source>Your changes could not be applied to %1 as it was reloaded:
%2</source>
        <translation>Ihre Änderungen konnten nicht auf das neu geladene %1 angewendet werden:
%2</translation>
    </message>
    <message>
        <source>%1 is read-only; nothing was written.</source>
        <translation>%1 ist schreibgeschützt; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <source>Show only the records whose values meet a condition, such as Weight &gt; 1500 &amp;&amp; RWD == 1</source>
        <translation>Nur die Datensätze zeigen, deren Werte eine Bedingung erfüllen, etwa Weight &gt; 1500 &amp;&amp; RWD == 1</translation>
    </message>
    <message>
        <source>Filter records by a condition</source>
        <translation>Datensätze nach einer Bedingung filtern</translation>
    </message>
    <message>
        <source>Clear the condition</source>
        <translation>Bedingung leeren</translation>
    </message>
    <message>
        <source>The condition cannot be read: %1</source>
        <translation>Die Bedingung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 von %2 Datensätzen</translation>
    </message>
</context>
<context>
    <name>TFieldNames</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>HitPoints</source>
        <translation>Trefferpunkte</translation>
    </message>
    <message>
        <source>DownForceFront</source>
        <translation>Abtrieb vorn</translation>
    </message>
    <message>
        <source>DownForceRear</source>
        <translation>Abtrieb hinten</translation>
    </message>
    <message>
        <source>PushFactor1</source>
        <translation>Schubfaktor 1</translation>
    </message>
    <message>
        <source>PushFactor2</source>
        <translation>Schubfaktor 2</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>Gänge</translation>
    </message>
    <message>
        <source>GearFactor</source>
        <translation>Gangfaktor</translation>
    </message>
    <message>
        <source>GearSpeedFactor</source>
        <translation>Gangtempofaktor</translation>
    </message>
    <message>
        <source>ShiftDelayTicks</source>
        <translation>Schaltverzögerung</translation>
    </message>
    <message>
        <source>FirstGearLength</source>
        <translation>Länge 1. Gang</translation>
    </message>
    <message>
        <source>SecondGearLength</source>
        <translation>Länge 2. Gang</translation>
    </message>
    <message>
        <source>ThirdGearLength</source>
        <translation>Länge 3. Gang</translation>
    </message>
    <message>
        <source>FourthGearLength</source>
        <translation>Länge 4. Gang</translation>
    </message>
    <message>
        <source>RWD</source>
        <translation>Heckantrieb</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>Frontantrieb</translation>
    </message>
    <message>
        <source>MaxPower</source>
        <translation>Max. Leistung</translation>
    </message>
    <message>
        <source>MaxSpeedKMH</source>
        <translation>Höchstgeschw. km/h</translation>
    </message>
    <message>
        <source>RedLineRPM</source>
        <translation>Rote Linie U/min</translation>
    </message>
    <message>
        <source>MaxRPM</source>
        <translation>Max. Drehzahl</translation>
    </message>
    <message>
        <source>IdleRPM</source>
        <translation>Leerlauf U/min</translation>
    </message>
    <message>
        <source>PowerBandPeakRPM</source>
        <translation>Spitze U/min</translation>
    </message>
    <message>
        <source>PowerBandKwHi</source>
        <translation>Band kW oben</translation>
    </message>
    <message>
        <source>PowerBandKwLo</source>
        <translation>Band kW unten</translation>
    </message>
    <message>
        <source>PowerBandRPMHi</source>
        <translation>Band U/min oben</translation>
    </message>
    <message>
        <source>PowerBandRPMLo</source>
        <translation>Band U/min unten</translation>
    </message>
    <message>
        <source>SpeedModifier</source>
        <translation>Tempomodifikator</translation>
    </message>
    <message>
        <source>CenterOfGravity</source>
        <translation>Schwerpunkt</translation>
    </message>
    <message>
        <source>RearWheelSlip</source>
        <translation>Schlupf Hinterräder</translation>
    </message>
    <message>
        <source>FourWheelTurning</source>
        <translation>Allradlenkung</translation>
    </message>
    <message>
        <source>Roof</source>
        <translation>Dach</translation>
    </message>
    <message>
        <source>RecordLength</source>
        <translation>Satzlänge</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>RoundsPerClip</source>
        <translation>Schuss pro Magazin</translation>
    </message>
    <message>
        <source>TotalRounds</source>
        <translation>Schuss gesamt</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Reichweite</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>BurstRateMS</source>
        <translation>Feuerrate (ms)</translation>
    </message>
    <message>
        <source>ReloadRateMS</source>
        <translation>Nachladen (ms)</translation>
    </message>
    <message>
        <source>RecoilStyle</source>
        <translation>Rückstoßart</translation>
    </message>
    <message>
        <source>SoundType</source>
        <translation>Geräuschart</translation>
    </message>
    <message>
        <source>HoldingType</source>
        <translation>Halteart</translation>
    </message>
    <message>
        <source>ObjectLength</source>
        <translation>Objektlänge</translation>
    </message>
    <message>
        <source>ObjectPos</source>
        <translation>Objektposition</translation>
    </message>
    <message>
        <source>HasScript</source>
        <translation>Hat Skript</translation>
    </message>
    <message>
        <source>ScriptLength</source>
        <translation>Skriptlänge</translation>
    </message>
    <message>
        <source>ScriptLengthPos</source>
        <translation>Position Skriptlänge</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Den Suchtext leeren</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Vorheriger Treffer (Umschalt+Eingabe)</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Nächster Treffer (Eingabe)</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>Erse&amp;tzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>A&amp;lle ersetzen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer Au&amp;sdruck</translation>
    </message>
    <message>
        <source>Whole w&amp;ord</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
</context>
<context>
    <name>TFindPane</name>
    <message>
        <source>&lt;b&gt;Find Value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Wert suchen&lt;/b&gt;</translation>
    </message>
    <message>
        <source>equal to</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>within</source>
        <translation>zwischen</translation>
    </message>
    <message>
        <source>differing from the stock file&apos;s by more than</source>
        <translation>die von der Originaldatei um mehr abweichen als</translation>
    </message>
    <message>
        <source>Find the values</source>
        <translation>Werte suchen</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>The range&apos;s other end</source>
        <translation>Das andere Ende des Bereichs</translation>
    </message>
    <message>
        <source>in fields named</source>
        <translation>in Feldern namens</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>Only the fields whose names contain</source>
        <translation>Nur die Felder, deren Name enthält</translation>
    </message>
    <message>
        <source>Only the fields whose names contain this text (letter case ignored); empty for all</source>
        <translation>Nur die Felder, deren Name diesen Text enthält (Groß- und Kleinschreibung egal); leer für alle</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Close the pane of values found</source>
        <translation>Den Bereich der gefundenen Werte schließen</translation>
    </message>
    <message>
        <source>Close Find Value</source>
        <translation>Wertsuche schließen</translation>
    </message>
    <message>
        <source>Values found</source>
        <translation>Gefundene Werte</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Stock file&apos;s value</source>
        <translation>Wert der Originaldatei</translation>
    </message>
    <message>
        <source>from</source>
        <translation>von</translation>
    </message>
    <message>
        <source>The range&apos;s first end</source>
        <translation>Das erste Ende des Bereichs</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>The difference from the stock file&apos;s value</source>
        <translation>Die Abweichung vom Wert der Originaldatei</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>The value to find</source>
        <translation>Der gesuchte Wert</translation>
    </message>
    <message>
        <source>No value found</source>
        <translation>Kein Wert gefunden</translation>
    </message>
    <message>
        <source>1 value found</source>
        <translation>1 Wert gefunden</translation>
    </message>
    <message>
        <source>%1 values found</source>
        <translation>%1 Werte gefunden</translation>
    </message>
</context>
<context>
    <name>TFindView</name>
    <message>
        <source>Give both ends of the range as numbers, with &quot;.&quot; as the decimal point.</source>
        <translation>Geben Sie beide Enden des Bereichs als Zahlen an, mit „.“ als Dezimalpunkt.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Vergleichen Sie die Datei zuerst mit der Originaldatei (Datei &gt; Mit Original vergleichen...).</translation>
    </message>
    <message>
        <source>Give the difference as a number, 0 or more, with &quot;.&quot; as the decimal point.</source>
        <translation>Geben Sie die Abweichung als Zahl ab 0 an, mit „.“ als Dezimalpunkt.</translation>
    </message>
    <message>
        <source>Give the value to find.</source>
        <translation>Geben Sie den gesuchten Wert an.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&lt;html&gt;&lt;body link=&quot;#FFFFCC&quot; text=&quot;#FFFFFF&quot; bgcolor=&quot;#000000&quot;&gt;&lt;p&gt;&amp;nbsp;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Velkora (Game Value Editor)&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Version $VERSION_NUMBER$&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Written By: &lt;a href=&quot;mailto:team@velkora.example.org&quot;&gt;The Velkora Team&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Special Thanks To:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;The People at &lt;a href=&quot;https://www.qt.io&quot;&gt;The Qt Project&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body link=&quot;#FFFFCC&quot; text=&quot;#FFFFFF&quot; bgcolor=&quot;#000000&quot;&gt;&lt;p&gt;&amp;nbsp;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Velkora (Werteeditor für das Spiel)&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Version $VERSION_NUMBER$&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Geschrieben von: &lt;a href=&quot;mailto:team@velkora.example.org&quot;&gt;The Velkora Team&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Besonderer Dank an:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Die Leute von &lt;a href=&quot;https://www.qt.io&quot;&gt;The Qt Project&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Revert to Backup...</source>
        <translation>Auf Sicherung zurücksetzen...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>Whether the active window has unsaved changes</source>
        <translation>Ob das aktive Fenster ungespeicherte Änderungen hat</translation>
    </message>
    <message>
        <source>Mer&amp;ge Mods...</source>
        <translation>Mods zusa&amp;mmenführen...</translation>
    </message>
    <message>
        <source>Open|Open a file</source>
        <translation>Öffnen|Eine Datei öffnen</translation>
    </message>
    <message>
        <source>Save|Save current file</source>
        <translation>Speichern|Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Close|Close current file</source>
        <translation>Schließen|Aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>Revert to Backup|Put back the copy of the file made before Velkora first wrote to it</source>
        <translation>Auf Sicherung zurücksetzen|Die Kopie der Datei zurücklegen, die angelegt wurde, bevor Velkora zum ersten Mal hineinschrieb</translation>
    </message>
    <message>
        <source>Exit|Exit application</source>
        <translation>Beenden|Anwendung beenden</translation>
    </message>
    <message>
        <source>Merge Mods|Merge several mods of one stock file, value by value</source>
        <translation>Mods zusammenführen|Mehrere Mods einer Originaldatei Wert für Wert zusammenführen</translation>
    </message>
    <message>
        <source>Undo|Undoes the last change</source>
        <translation>Rückgängig|Macht die letzte Änderung rückgängig</translation>
    </message>
    <message>
        <source>Redo|Redoes the last undone change</source>
        <translation>Wiederholen|Stellt die zuletzt rückgängig gemachte Änderung wieder her</translation>
    </message>
    <message>
        <source>Cut|Cuts the selection and puts it on the Clipboard</source>
        <translation>Ausschneiden|Schneidet die Auswahl aus und legt sie in die Zwischenablage</translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Kopieren|Kopiert die Auswahl in die Zwischenablage</translation>
    </message>
    <message>
        <source>Paste|Inserts Clipboard contents</source>
        <translation>Einfügen|Fügt den Inhalt der Zwischenablage ein</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Überlappend</translation>
    </message>
    <message>
        <source>Tile Horizontally</source>
        <translation>Horizontal anordnen</translation>
    </message>
    <message>
        <source>Tile Vertically</source>
        <translation>Vertikal anordnen</translation>
    </message>
    <message>
        <source>Arrange All</source>
        <translation>Alle anordnen</translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation>Alle minimieren</translation>
    </message>
    <message>
        <source>About|Displays program information, version number, and copyright</source>
        <translation>Über|Zeigt Informationen zum Programm, die Versionsnummer und das Copyright</translation>
    </message>
    <message>
        <source>Preferences|Whether to ask about unsaved changes, when Save is enabled, and the code page of the game&apos;s text</source>
        <translation>Einstellungen|Ob nach ungespeicherten Änderungen gefragt wird, wann Speichern verfügbar ist, und die Codepage des Spieltexts</translation>
    </message>
    <message>
        <source>Website - %1</source>
        <translation>Website - %1</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>Close and Exit discard unsaved changes unless Edit &gt; Preferences... says to ask.</source>
        <translation>Schließen und Beenden verwerfen ungespeicherte Änderungen, außer Bearbeiten &gt; Einstellungen... sagt, dass gefragt wird.</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Choose whether to ask about unsaved changes</source>
        <translation>Wählen, ob nach ungespeicherten Änderungen gefragt wird</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Save them?</source>
        <translation>%1 hat ungespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open Scene, Vehicle, Weapon File</source>
        <translation>Szenen-, Fahrzeug- oder Waffendatei öffnen</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>eine solche Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it cannot be opened for reading</source>
        <translation>sie kann nicht zum Lesen geöffnet werden</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>it is too short (%1 %2; a game file has at least 4)</source>
        <translation>sie ist zu kurz (%1 %2; eine Spieldatei hat mindestens 4)</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>it does not begin as a vehicles, weapons or scene file does (its first bytes are %1)</source>
        <translation>sie beginnt nicht wie eine Fahrzeug-, Waffen- oder Szenendatei (ihre ersten Bytes sind %1)</translation>
    </message>
    <message>
        <source>Unknown File Type

%1: %2.</source>
        <translation>Unbekannter Dateityp

%1: %2.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>No unsaved changes</source>
        <translation>Keine ungespeicherten Änderungen</translation>
    </message>
    <message>
        <source>Not saved: Save is enabled when the File menu opens. Choose File &gt; Save, or turn on &quot;Keep Save in step with the active window&quot; in Edit &gt; Preferences.</source>
        <translation>Nicht gespeichert: Speichern wird verfügbar, wenn sich das Menü Datei öffnet. Wählen Sie Datei &gt; Speichern, oder schalten Sie „Speichern mit dem aktiven Fenster Schritt halten lassen“ in Bearbeiten &gt; Einstellungen ein.</translation>
    </message>
    <message>
        <source>About Velkora</source>
        <translation>Über Velkora</translation>
    </message>
</context>
<context>
    <name>TMergeForm</name>
    <message>
        <source>Change Patch (*.json)</source>
        <translation>Änderungspatch (*.json)</translation>
    </message>
    <message>
        <source>Merge Mods</source>
        <translation>Mods zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Stock file:</source>
        <translation>&amp;Originaldatei:</translation>
    </message>
    <message>
        <source>Stock file</source>
        <translation>Originaldatei</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Browse for the stock file</source>
        <translation>Nach der Originaldatei suchen</translation>
    </message>
    <message>
        <source>Mods, in &amp;load order
(the last one goes over the others):</source>
        <translation>Mods in &amp;Ladereihenfolge
(der letzte geht über die anderen):</translation>
    </message>
    <message>
        <source>Mods in load order</source>
        <translation>Mods in Ladereihenfolge</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>Add mods</source>
        <translation>Mods hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected mod</source>
        <translation>Den gewählten Mod entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach o&amp;ben</translation>
    </message>
    <message>
        <source>Move the selected mod up (Ctrl+Up)</source>
        <translation>Den gewählten Mod nach oben schieben (Strg+Auf)</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Move the selected mod down (Ctrl+Down)</source>
        <translation>Den gewählten Mod nach unten schieben (Strg+Ab)</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>Zusa&amp;mmenführen</translation>
    </message>
    <message>
        <source>Merge the mods</source>
        <translation>Die Mods zusammenführen</translation>
    </message>
    <message>
        <source>Only &amp;conflicts</source>
        <translation>Nur &amp;Konflikte</translation>
    </message>
    <message>
        <source>Show only conflicts</source>
        <translation>Nur Konflikte zeigen</translation>
    </message>
    <message>
        <source>R&amp;ecord:</source>
        <translation>Daten&amp;satz:</translation>
    </message>
    <message>
        <source>Show the records whose name holds</source>
        <translation>Die Datensätze zeigen, deren Name enthält</translation>
    </message>
    <message>
        <source>Clear the record filter</source>
        <translation>Den Datensatzfilter leeren</translation>
    </message>
    <message>
        <source>&amp;Previous Conflict</source>
        <translation>&amp;Vorheriger Konflikt</translation>
    </message>
    <message>
        <source>Previous conflict (Shift+F8)</source>
        <translation>Vorheriger Konflikt (Umschalt+F8)</translation>
    </message>
    <message>
        <source>&amp;Next Conflict</source>
        <translation>Nä&amp;chster Konflikt</translation>
    </message>
    <message>
        <source>Next conflict (F8)</source>
        <translation>Nächster Konflikt (F8)</translation>
    </message>
    <message>
        <source>Values the mods change</source>
        <translation>Werte, die die Mods ändern</translation>
    </message>
    <message>
        <source>The stock value and the chosen cell&apos;s</source>
        <translation>Der Originalwert und der der gewählten Zelle</translation>
    </message>
    <message>
        <source>The stock value</source>
        <translation>Der Originalwert</translation>
    </message>
    <message>
        <source>The chosen cell&apos;s whole value</source>
        <translation>Der ganze Wert der gewählten Zelle</translation>
    </message>
    <message>
        <source>Values and the chosen one</source>
        <translation>Werte und der gewählte</translation>
    </message>
    <message>
        <source>&amp;Open Result...</source>
        <translation>Ergebnis ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Save the merged file and open it</source>
        <translation>Die zusammengeführte Datei speichern und öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>changed by one mod</source>
        <translation>von einem Mod geändert</translation>
    </message>
    <message>
        <source>agreed or merged</source>
        <translation>übereinstimmend oder zusammengeführt</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>resolved</source>
        <translation>gelöst</translation>
    </message>
    <message>
        <source>Enter, Space or a double click takes a cell&apos;s value (Result: the merge&apos;s own); bold: the value taken.</source>
        <translation>Eingabe, Leertaste oder ein Doppelklick übernimmt den Wert einer Zelle (Ergebnis: den der Zusammenführung); fett: der übernommene Wert.</translation>
    </message>
    <message>
        <source>Stock File</source>
        <translation>Originaldatei</translation>
    </message>
    <message>
        <source>Add Mods</source>
        <translation>Mods hinzufügen</translation>
    </message>
    <message>
        <source>Choose the stock file and the mods, then Merge.</source>
        <translation>Wählen Sie die Originaldatei und die Mods, dann Zusammenführen.</translation>
    </message>
    <message>
        <source>Choose the stock file and at least one mod first.</source>
        <translation>Wählen Sie zuerst die Originaldatei und mindestens einen Mod.</translation>
    </message>
    <message>
        <source>The mods change no value of the stock file.</source>
        <translation>Die Mods ändern keinen Wert der Originaldatei.</translation>
    </message>
    <message>
        <source>%1 %2 changed by the mods, %3 %4 (%5 unresolved)</source>
        <translation>%1 %2 von den Mods geändert, %3 %4 (%5 ungelöst)</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>conflicts</source>
        <translation>Konflikte</translation>
    </message>
    <message>
        <source>; %1 %2 that the stock file lacks left out</source>
        <translation>; %1 %2, die der Originaldatei fehlen, ausgelassen</translation>
    </message>
    <message>
        <source>record of a mod</source>
        <translation>Datensatz eines Mods</translation>
    </message>
    <message>
        <source>records of the mods</source>
        <translation>Datensätze der Mods</translation>
    </message>
    <message>
        <source>1 conflict is not resolved yet: take a value for each (F8 goes to the next conflict).</source>
        <translation>1 Konflikt ist noch nicht gelöst: übernehmen Sie für jeden einen Wert (F8 geht zum nächsten Konflikt).</translation>
    </message>
    <message>
        <source>%1 conflicts are not resolved yet: take a value for each (F8 goes to the next conflict).</source>
        <translation>%1 Konflikte sind noch nicht gelöst: übernehmen Sie für jeden einen Wert (F8 geht zum nächsten Konflikt).</translation>
    </message>
    <message>
        <source>Save Merged File As</source>
        <translation>Zusammengeführte Datei speichern unter</translation>
    </message>
    <message>
        <source>;;All files (*)</source>
        <translation>;;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The merged file cannot take the place of the stock file or of a mod it is made of: choose another name.</source>
        <translation>Die zusammengeführte Datei kann nicht an die Stelle der Originaldatei oder eines ihrer Mods treten: wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%1 is open in a window: close it first, or choose another name.</source>
        <translation>%1 ist in einem Fenster geöffnet: schließen Sie es zuerst, oder wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%1 is left as it was: its backup could not be made (%2).</source>
        <translation>%1 bleibt, wie es war: seine Sicherung konnte nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The merged values could not be put into the window: %1</source>
        <translation>Die zusammengeführten Werte konnten nicht in das Fenster übernommen werden: %1</translation>
    </message>
</context>
<context>
    <name>TMergeModel</name>
    <message>
        <source>changed, chosen</source>
        <translation>geändert, gewählt</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>agreed, chosen</source>
        <translation>übereinstimmend, gewählt</translation>
    </message>
    <message>
        <source>agreed</source>
        <translation>übereinstimmend</translation>
    </message>
    <message>
        <source>merged, chosen</source>
        <translation>zusammengeführt, gewählt</translation>
    </message>
    <message>
        <source>merged line by line</source>
        <translation>zeilenweise zusammengeführt</translation>
    </message>
    <message>
        <source>conflict, resolved</source>
        <translation>Konflikt, gelöst</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>(no record)</source>
        <translation>(kein Datensatz)</translation>
    </message>
    <message>
        <source>(unresolved)</source>
        <translation>(ungelöst)</translation>
    </message>
    <message>
        <source>%1, taken</source>
        <translation>%1, übernommen</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>TPlotWindow</name>
    <message>
        <source>Plot Columns</source>
        <translation>Spalten auftragen</translation>
    </message>
    <message>
        <source>&amp;Across:</source>
        <translation>&amp;Waagerecht:</translation>
    </message>
    <message>
        <source>&amp;Up:</source>
        <translation>&amp;Senkrecht:</translation>
    </message>
    <message>
        <source>Scatter of the records</source>
        <translation>Streudiagramm der Datensätze</translation>
    </message>
    <message>
        <source>%1: %2 = %3, %4 = %5</source>
        <translation>%1: %2 = %3, %4 = %5</translation>
    </message>
    <message>
        <source>Records not drawn, a value being no number, infinite or too large: %1</source>
        <translation>Nicht gezeichnete Datensätze (ein Wert ist keine Zahl, unendlich oder zu groß): %1</translation>
    </message>
    <message>
        <source>Each line runs from a record&apos;s position in the stock file to its position now.</source>
        <translation>Jede Linie führt von der Lage eines Datensatzes in der Originaldatei zu seiner jetzigen Lage.</translation>
    </message>
</context>
<context>
    <name>TPreferencesForm</name>
    <message>
        <source>&amp;Theme:</source>
        <translation>&amp;Design:</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>The language of the windows: your desktop&apos;s when Velkora has it, else English</source>
        <translation>Die Sprache der Fenster: die Ihrer Arbeitsumgebung, wenn Velkora sie hat, sonst Englisch</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>Sp&amp;rache:</translation>
    </message>
    <message>
        <source>A new language shows at the next start.</source>
        <translation>Eine neue Sprache erscheint beim nächsten Start.</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Ask whether to save when a window with unsaved changes closes</source>
        <translation>&amp;Fragen, ob gespeichert werden soll, wenn sich ein Fenster mit ungespeicherten Änderungen schließt</translation>
    </message>
    <message>
        <source>Closing a window or exiting asks Save, Discard or Cancel for each window with unsaved changes; without it, unsaved changes are discarded</source>
        <translation>Beim Schließen eines Fensters oder Beenden wird für jedes Fenster mit ungespeicherten Änderungen Speichern, Verwerfen oder Abbrechen gefragt; sonst werden ungespeicherte Änderungen verworfen</translation>
    </message>
    <message>
        <source>&amp;Keep Save in step with the active window</source>
        <translation>Speichern mit dem aktiven Fenster &amp;Schritt halten lassen</translation>
    </message>
    <message>
        <source>Save and Ctrl+S work as soon as the active window has unsaved changes; without it, they follow the window as it was when the File menu last opened</source>
        <translation>Speichern und Strg+S wirken, sobald das aktive Fenster ungespeicherte Änderungen hat; sonst folgen sie dem Fenster, wie es beim letzten Öffnen des Menüs Datei war</translation>
    </message>
    <message>
        <source>The code page in which the game keeps its text: names and texts are shown, edited, exported and imported in it. Automatic is the system&apos;s ANSI code page on Windows, elsewhere the one of your language</source>
        <translation>Die Codepage, in der das Spiel seinen Text hält: Namen und Texte werden in ihr gezeigt, bearbeitet, exportiert und importiert. Automatisch ist unter Windows die ANSI-Codepage des Systems, sonst die Ihrer Sprache</translation>
    </message>
    <message>
        <source>Automatic: %1</source>
        <translation>Automatisch: %1</translation>
    </message>
    <message>
        <source>&amp;Game text:</source>
        <translation>Spiel&amp;text:</translation>
    </message>
    <message>
        <source>Close the open files to change the code page of the game&apos;s text.</source>
        <translation>Schließen Sie die offenen Dateien, um die Codepage des Spieltexts zu ändern.</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>The colours of the windows: the desktop&apos;s, or light or dark ones of the program&apos;s own</source>
        <translation>Die Farben der Fenster: die der Arbeitsumgebung oder eigene helle oder dunkle des Programms</translation>
    </message>
</context>
<context>
    <name>TProblemsPane</name>
    <message>
        <source>&lt;b&gt;Problems&lt;/b&gt;</source>
        <translation>&lt;b&gt;Probleme&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&amp;Margin beyond the stock file&apos;s range:</source>
        <translation>&amp;Spielraum über den Bereich der Originaldatei hinaus:</translation>
    </message>
    <message>
        <source>Margin beyond the stock file&apos;s range, in percent</source>
        <translation>Spielraum über den Bereich der Originaldatei hinaus, in Prozent</translation>
    </message>
    <message>
        <source>How far a value may lie beyond the range the stock file spans, in percent of the range&apos;s ends</source>
        <translation>Wie weit ein Wert außerhalb des Bereichs der Originaldatei liegen darf, in Prozent der Bereichsgrenzen</translation>
    </message>
    <message>
        <source>Close the Problems pane</source>
        <translation>Den Bereich Probleme schließen</translation>
    </message>
    <message>
        <source>Close Problems</source>
        <translation>Probleme schließen</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>No checks: compare with the stock file (File &gt; Compare With Stock...) or load a rules file (File &gt; Load Rules...)</source>
        <translation>Keine Prüfungen: mit der Originaldatei vergleichen (Datei &gt; Mit Original vergleichen...) oder eine Regeldatei laden (Datei &gt; Regeln laden...)</translation>
    </message>
    <message>
        <source>No value lies outside the checks</source>
        <translation>Kein Wert liegt außerhalb der Prüfungen</translation>
    </message>
    <message>
        <source>1 value lies outside the checks</source>
        <translation>1 Wert liegt außerhalb der Prüfungen</translation>
    </message>
    <message>
        <source>%1 values lie outside the checks</source>
        <translation>%1 Werte liegen außerhalb der Prüfungen</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Warten</translation>
    </message>
</context>
<context>
    <name>TProgressTitles</name>
    <message>
        <source>Building Tree</source>
        <translation>Baum wird aufgebaut</translation>
    </message>
    <message>
        <source>Reading Objects</source>
        <translation>Objekte werden gelesen</translation>
    </message>
    <message>
        <source>Saving Objects</source>
        <translation>Objekte werden gespeichert</translation>
    </message>
    <message>
        <source>Saving Changes</source>
        <translation>Änderungen werden gespeichert</translation>
    </message>
    <message>
        <source>Saving Vehicle Objects</source>
        <translation>Fahrzeuge werden gespeichert</translation>
    </message>
    <message>
        <source>Saving Weapon Objects</source>
        <translation>Waffen werden gespeichert</translation>
    </message>
    <message>
        <source>Copying Vehicle Object</source>
        <translation>Fahrzeug wird kopiert</translation>
    </message>
</context>
<context>
    <name>TRecordActions</name>
    <message>
        <source>No values would change.</source>
        <translation>Kein Wert würde sich ändern.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
... und %1 weitere</translation>
    </message>
    <message>
        <source>%1 cannot be changed so:</source>
        <translation>%1 kann so nicht geändert werden:</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>

Nothing was changed.</source>
        <translation>

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>

Change the other %1?</source>
        <translation>

Die übrigen %1 ändern?</translation>
    </message>
    <message>
        <source>The records of a scene are scripts, which are changed in the script editor.</source>
        <translation>Die Datensätze einer Szene sind Skripte, die im Skripteditor geändert werden.</translation>
    </message>
    <message>
        <source>Select the values to paste into first: cells in the table (View &gt; Table), or a value in the grid.</source>
        <translation>Wählen Sie zuerst die Werte, in die eingefügt wird: Zellen in der Tabelle (Ansicht &gt; Tabelle) oder einen Wert im Raster.</translation>
    </message>
    <message>
        <source>The clipboard holds no values to paste.</source>
        <translation>Die Zwischenablage enthält keine Werte zum Einfügen.</translation>
    </message>
    <message>
        <source>Select the values to change first: cells of one column in the table (View &gt; Table), or a value in the grid.</source>
        <translation>Wählen Sie zuerst die zu ändernden Werte: Zellen einer Spalte in der Tabelle (Ansicht &gt; Tabelle) oder einen Wert im Raster.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>records</source>
        <translation>Datensätzen</translation>
    </message>
    <message>
        <source>Set Value</source>
        <translation>Wert setzen</translation>
    </message>
    <message>
        <source>Set %1 to:</source>
        <translation>%1 setzen auf:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Add to %1:</source>
        <translation>Zu %1 addieren:</translation>
    </message>
    <message>
        <source>Multiply by</source>
        <translation>Multiplizieren mit</translation>
    </message>
    <message>
        <source>Multiply %1 by:</source>
        <translation>%1 multiplizieren mit:</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Vergleichen Sie die Datei zuerst mit der Originaldatei (Datei &gt; Mit Original vergleichen...).</translation>
    </message>
    <message>
        <source>The selected records hold the stock file&apos;s values.</source>
        <translation>Die gewählten Datensätze haben die Werte der Originaldatei.</translation>
    </message>
    <message>
        <source>The selected values are the stock file&apos;s values.</source>
        <translation>Die gewählten Werte sind die Werte der Originaldatei.</translation>
    </message>
    <message>
        <source>Compare With Stock</source>
        <translation>Mit Original vergleichen</translation>
    </message>
    <message>
        <source>No value differs from the stock file %1.</source>
        <translation>Kein Wert unterscheidet sich von der Originaldatei %1.</translation>
    </message>
    <message>
        <source>%1 from the stock file %2 (F8: the next one).</source>
        <translation>%1 zur Originaldatei %2 (F8: der nächste).</translation>
    </message>
    <message>
        <source>difference</source>
        <translation>Unterschied</translation>
    </message>
    <message>
        <source>differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Load Rules</source>
        <translation>Regeln laden</translation>
    </message>
    <message>
        <source>Rules File (*.json);;All files (*)</source>
        <translation>Regeldatei (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2.</source>
        <translation>%1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>Show every record in a table in place of the grid</source>
        <translation>Alle Datensätze in einer Tabelle statt im Raster zeigen</translation>
    </message>
    <message>
        <source>&amp;Problems</source>
        <translation>&amp;Probleme</translation>
    </message>
    <message>
        <source>List the values outside the stock file&apos;s ranges or the rules</source>
        <translation>Die Werte außerhalb der Bereiche der Originaldatei oder der Regeln auflisten</translation>
    </message>
    <message>
        <source>&amp;Next Difference</source>
        <translation>&amp;Nächster Unterschied</translation>
    </message>
    <message>
        <source>Go to the next value that differs from the stock file</source>
        <translation>Zum nächsten Wert gehen, der sich von der Originaldatei unterscheidet</translation>
    </message>
    <message>
        <source>No further value differs from the stock file.</source>
        <translation>Kein weiterer Wert unterscheidet sich von der Originaldatei.</translation>
    </message>
    <message>
        <source>Pre&amp;vious Difference</source>
        <translation>&amp;Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>Go to the previous value that differs from the stock file</source>
        <translation>Zum vorherigen Wert gehen, der sich von der Originaldatei unterscheidet</translation>
    </message>
    <message>
        <source>No earlier value differs from the stock file.</source>
        <translation>Kein früherer Wert unterscheidet sich von der Originaldatei.</translation>
    </message>
    <message>
        <source>Set &amp;Value...</source>
        <translation>&amp;Wert setzen...</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>Add&amp;ieren...</translation>
    </message>
    <message>
        <source>Add a number to each of the selected values</source>
        <translation>Zu jedem der gewählten Werte eine Zahl addieren</translation>
    </message>
    <message>
        <source>&amp;Multiply by...</source>
        <translation>&amp;Multiplizieren mit...</translation>
    </message>
    <message>
        <source>Multiply each of the selected values by a number</source>
        <translation>Jeden der gewählten Werte mit einer Zahl multiplizieren</translation>
    </message>
    <message>
        <source>&amp;Revert to Stock</source>
        <translation>Auf Original &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Put the stock file&apos;s values back into the selected values</source>
        <translation>Die Werte der Originaldatei in die gewählten Werte zurücklegen</translation>
    </message>
    <message>
        <source>Revert Rec&amp;ord to Stock</source>
        <translation>Datensatz auf Original zu&amp;rücksetzen</translation>
    </message>
    <message>
        <source>Put the stock file&apos;s values back into every value of the selected records</source>
        <translation>Die Werte der Originaldatei in jeden Wert der gewählten Datensätze zurücklegen</translation>
    </message>
    <message>
        <source>F&amp;ind...</source>
        <translation>Su&amp;chen...</translation>
    </message>
    <message>
        <source>Find a text in the script, or filter the records by name</source>
        <translation>Einen Text im Skript suchen oder die Datensätze nach Namen filtern</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Erse&amp;tzen...</translation>
    </message>
    <message>
        <source>Find a text in the script and replace it</source>
        <translation>Einen Text im Skript suchen und ersetzen</translation>
    </message>
    <message>
        <source>Find in &amp;Scripts...</source>
        <translation>In Skri&amp;pten suchen...</translation>
    </message>
    <message>
        <source>Find and replace a text in every script</source>
        <translation>Einen Text in allen Skripten suchen und ersetzen</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>Gehe zu Zei&amp;le...</translation>
    </message>
    <message>
        <source>Go to a line of the script</source>
        <translation>Zu einer Zeile des Skripts gehen</translation>
    </message>
    <message>
        <source>&amp;Script Differences from Stock</source>
        <translation>&amp;Skriptunterschiede zum Original</translation>
    </message>
    <message>
        <source>Show the script beside the stock file&apos;s, the lines that differ marked</source>
        <translation>Das Skript neben dem der Originaldatei zeigen, die abweichenden Zeilen markiert</translation>
    </message>
    <message>
        <source>Compare With S&amp;tock...</source>
        <translation>Mit &amp;Original vergleichen...</translation>
    </message>
    <message>
        <source>Mark the values that differ from the stock file and check the values against its ranges</source>
        <translation>Die Werte markieren, die sich von der Originaldatei unterscheiden, und die Werte gegen ihre Bereiche prüfen</translation>
    </message>
    <message>
        <source>&amp;Load Rules...</source>
        <translation>&amp;Regeln laden...</translation>
    </message>
    <message>
        <source>Check the values against a rules file (JSON: field, minimum, maximum, allowed values)</source>
        <translation>Die Werte gegen eine Regeldatei prüfen (JSON: Feld, Minimum, Maximum, erlaubte Werte)</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <source>Show the selected records&apos; power band or gears as a chart</source>
        <translation>Leistungsband oder Gänge der ausgewählten Datensätze als Diagramm zeigen</translation>
    </message>
    <message>
        <source>P&amp;lot Columns...</source>
        <translation>Spalten &amp;auftragen...</translation>
    </message>
    <message>
        <source>Plot any two numeric columns of every record</source>
        <translation>Zwei beliebige Zahlenspalten aller Datensätze auftragen</translation>
    </message>
    <message>
        <source>Export Ch&amp;art...</source>
        <translation>Dia&amp;gramm exportieren...</translation>
    </message>
    <message>
        <source>Write the chart beside the values as a PNG picture</source>
        <translation>Das Diagramm neben den Werten als PNG-Bild schreiben</translation>
    </message>
    <message>
        <source>&amp;Bytes</source>
        <translation>&amp;Bytes</translation>
    </message>
    <message>
        <source>Show the bytes of the record, its fields and what varies</source>
        <translation>Die Bytes des Datensatzes, seine Felder und was variiert anzeigen</translation>
    </message>
    <message>
        <source>The formula cannot be read: %1</source>
        <translation>Die Formel kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 would change:</source>
        <translation>%1 würden sich ändern:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (record %2), %3: %4 -&gt; %5</source>
        <translation>„%1“ (Datensatz %2), %3: %4 -&gt; %5</translation>
    </message>
    <message>
        <source>

Change them?</source>
        <translation>

Sie ändern?</translation>
    </message>
    <message>
        <source>Set the selected values to one value, or to a formula over each one&apos;s record (=Weight * 1.1)</source>
        <translation>Die ausgewählten Werte auf einen Wert setzen oder auf eine Formel über die Werte ihres Datensatzes (=Weight * 1.1)</translation>
    </message>
    <message>
        <source>Appl&amp;y Preset...</source>
        <translation>Vorlage anwen&amp;den...</translation>
    </message>
    <message>
        <source>Put a preset&apos;s values on the selected records</source>
        <translation>Die Werte einer Vorlage auf die ausgewählten Datensätze anwenden</translation>
    </message>
    <message>
        <source>Save C&amp;hanges as Preset...</source>
        <translation>Änderungen als &amp;Vorlage speichern...</translation>
    </message>
    <message>
        <source>Find Va&amp;lue...</source>
        <translation>Wert s&amp;uchen...</translation>
    </message>
    <message>
        <source>Find the values equal to one, within a range, or differing from the stock file&apos;s by more than an amount</source>
        <translation>Werte suchen, die einem Wert gleichen, in einem Bereich liegen oder von der Originaldatei um mehr als einen Betrag abweichen</translation>
    </message>
    <message>
        <source>&amp;Found Values</source>
        <translation>Gefundene &amp;Werte</translation>
    </message>
    <message>
        <source>Show the pane of values found (Edit &gt; Find Value...)</source>
        <translation>Den Bereich der gefundenen Werte zeigen (Bearbeiten &gt; Wert suchen...)</translation>
    </message>
    <message>
        <source>The condition cannot be read: %1</source>
        <translation>Die Bedingung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No record meets the condition %1.</source>
        <translation>Kein Datensatz erfüllt die Bedingung %1.</translation>
    </message>
    <message>
        <source>Keep the current record&apos;s differences from the stock file or another record as a preset</source>
        <translation>Die Abweichungen des aktuellen Datensatzes von der Originaldatei oder einem anderen Datensatz als Vorlage speichern</translation>
    </message>
    <message>
        <source>Show the field notes as rows of the grid and columns of the table</source>
        <translation>Die Feldnotizen als Zeilen des Rasters und Spalten der Tabelle zeigen</translation>
    </message>
    <message>
        <source>Field Notes in &amp;Grid and Table</source>
        <translation>&amp;Feldnotizen in Raster und Tabelle</translation>
    </message>
</context>
<context>
    <name>TRecordTable</name>
    <message>
        <source>Record names</source>
        <translation>Datensatznamen</translation>
    </message>
    <message>
        <source>Values of every record</source>
        <translation>Werte aller Datensätze</translation>
    </message>
</context>
<context>
    <name>TRecordTableModel</name>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>(record %1)</source>
        <translation>(Datensatz %1)</translation>
    </message>
</context>
<context>
    <name>TRecordViews</name>
    <message>
        <source>Stock value: %1</source>
        <translation>Originalwert: %1</translation>
    </message>
    <message>
        <source>Not in the stock file</source>
        <translation>Nicht in der Originaldatei</translation>
    </message>
    <message>
        <source>1 value differs from the stock file</source>
        <translation>1 Wert unterscheidet sich von der Originaldatei</translation>
    </message>
    <message>
        <source>%1 values differ from the stock file</source>
        <translation>%1 Werte unterscheiden sich von der Originaldatei</translation>
    </message>
    <message>
        <source>Values and problems</source>
        <translation>Werte und Probleme</translation>
    </message>
    <message>
        <source>Values and values found</source>
        <translation>Werte und gefundene Werte</translation>
    </message>
</context>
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
        <source>Replace A&amp;ll</source>
        <translation>Alle e&amp;rsetzen</translation>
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
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer A&amp;usdruck</translation>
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
    <message>
        <source>Find &amp;All</source>
        <translation>A&amp;lle suchen</translation>
    </message>
    <message>
        <source>Whole w&amp;ord</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
</context>
<context>
    <name>TStepNames</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Patch anwenden</translation>
    </message>
    <message>
        <source>Revert to Stock</source>
        <translation>Auf Original zurücksetzen</translation>
    </message>
    <message>
        <source>Merge Mods</source>
        <translation>Mods zusammenführen</translation>
    </message>
    <message>
        <source>Keep My Changes</source>
        <translation>Meine Änderungen behalten</translation>
    </message>
    <message>
        <source>Replace in Scripts</source>
        <translation>In Skripten ersetzen</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>%1 setzen</translation>
    </message>
    <message>
        <source>Add to %1</source>
        <translation>Zu %1 addieren</translation>
    </message>
    <message>
        <source>Multiply %1</source>
        <translation>%1 multiplizieren</translation>
    </message>
</context>
<context>
    <name>TUndoCommands</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>TValueChoiceForm</name>
    <message>
        <source>Choose the Values to Keep</source>
        <translation>Die zu behaltenden Werte wählen</translation>
    </message>
    <message>
        <source>Fields changed on both sides</source>
        <translation>Auf beiden Seiten geänderte Felder</translation>
    </message>
    <message>
        <source>Theirs: %1</source>
        <translation>Deren: %1</translation>
    </message>
    <message>
        <source>Mine: %1</source>
        <translation>Meine: %1</translation>
    </message>
    <message>
        <source>%1 %2, theirs: %3</source>
        <translation>%1 %2, deren: %3</translation>
    </message>
    <message>
        <source>%1 %2, mine: %3</source>
        <translation>%1 %2, meine: %3</translation>
    </message>
    <message>
        <source>All &amp;Theirs</source>
        <translation>Alle &amp;deren</translation>
    </message>
    <message>
        <source>All &amp;Mine</source>
        <translation>Alle &amp;meine</translation>
    </message>
</context>
<context>
    <name>TVehiclesWin</name>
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
