<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Dialogs</name>
    <message>
        <source>(empty)</source>
        <translation>(prázdné)</translation>
    </message>
    <message>
        <source>(%1 characters)</source>
        <translation>(%1 znaků)</translation>
    </message>
    <message>
        <source>Only the records &amp;where:</source>
        <translation>Jen zá&amp;znamy, kde:</translation>
    </message>
    <message>
        <source>Change the chosen fields of every record for which a condition holds, not only of those selected</source>
        <translation>Změnit zvolená pole všech záznamů, pro které platí podmínka, nejen vybraných</translation>
    </message>
    <message>
        <source>The condition the records must meet</source>
        <translation>Podmínka, kterou musí záznamy splnit</translation>
    </message>
</context>
<context>
    <name>EditorKinds</name>
    <message>
        <source>%1 File (%2)</source>
        <translation>Soubor %1 (%2)</translation>
    </message>
    <message>
        <source>All files (*.*) (*)</source>
        <translation>Všechny soubory (*.*) (*)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Velkora ran out of memory, so it could not finish what it was doing.</source>
        <translation>Velkoře došla paměť, a proto nemohla dokončit, co právě dělala.</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>CSV File (*.csv);;JSON File (*.json)</source>
        <translation>Soubor CSV (*.csv);;Soubor JSON (*.json)</translation>
    </message>
    <message>
        <source>Patch File (*.json);;All files (*)</source>
        <translation>Soubor opravy (*.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 nelze přečíst (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 nelze zapsat (%2).</translation>
    </message>
    <message>
        <source>%1 is the game file: %2 would replace it. Nothing was written.</source>
        <translation>%1 je soubor hry: %2 by jej nahradil(a). Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1 is another name of the game file %2: %3 would replace it. Nothing was written.</source>
        <translation>%1 je jiný název souboru hry %2: %3 by jej nahradil(a). Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>1 value of this file is not what the patch was made against:
</source>
        <translation>1 hodnota tohoto souboru není ta, vůči které byla oprava vytvořena:
</translation>
    </message>
    <message>
        <source>%1 values of this file are not what the patch was made against:
</source>
        <translation>Hodnoty tohoto souboru (%1) nejsou ty, vůči kterým byla oprava vytvořena:
</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... a dalších %1
</translation>
    </message>
    <message>
        <source>1 value would change. Apply it anyway?</source>
        <translation>Změnila by se 1 hodnota. Přesto ji použít?</translation>
    </message>
    <message>
        <source>%1 values would change. Apply them anyway?</source>
        <translation>Změnilo by se hodnot: %1. Přesto je použít?</translation>
    </message>
    <message>
        <source>%1 was not applied; nothing was changed:
%2</source>
        <translation>%1 nebyl použit; nic se nezměnilo:
%2</translation>
    </message>
    <message>
        <source>No values would change.</source>
        <translation>Žádná hodnota by se nezměnila.</translation>
    </message>
    <message>
        <source>1 value would change. Apply it?</source>
        <translation>Změnila by se 1 hodnota. Použít ji?</translation>
    </message>
    <message>
        <source>%1 values would change. Apply them?</source>
        <translation>Změnilo by se hodnot: %1. Použít je?</translation>
    </message>
    <message>
        <source>

1 change looks like a misreading of the data; it is marked.</source>
        <translation>

1 změna vypadá jako chybné čtení dat; je označena.</translation>
    </message>
    <message>
        <source>

%1 changes look like a misreading of the data; they are marked.</source>
        <translation>

Změny (%1) vypadají jako chybné čtení dat; jsou označeny.</translation>
    </message>
    <message>
        <source>;;All files (*)</source>
        <translation>;;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>%1 is no %2 file.</source>
        <translation>%1 není soubor typu %2.</translation>
    </message>
    <message>
        <source>Export Scripts to Folder</source>
        <translation>Exportovat skripty do složky</translation>
    </message>
    <message>
        <source>the export</source>
        <translation>export</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportovat</translation>
    </message>
    <message>
        <source>Import Scripts</source>
        <translation>Importovat skripty</translation>
    </message>
    <message>
        <source>Script Index (index.csv index.json);;All files (*)</source>
        <translation>Seznam skriptů (index.csv index.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importovat</translation>
    </message>
    <message>
        <source>CSV or JSON File (*.csv *.json);;All files (*)</source>
        <translation>Soubor CSV nebo JSON (*.csv *.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Export Changes Against</source>
        <translation>Exportovat změny vůči</translation>
    </message>
    <message>
        <source>No differences</source>
        <translation>Žádné rozdíly</translation>
    </message>
    <message>
        <source>Export Changes</source>
        <translation>Exportovat změny</translation>
    </message>
    <message>
        <source>the patch</source>
        <translation>oprava</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Použít opravu</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Porovnat s</translation>
    </message>
    <message>
        <source>Preset File (*.json);;All files (*)</source>
        <translation>Soubor šablony (*.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>A preset keeps a record&apos;s differences from the stock file: compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Šablona uchovává rozdíly záznamu od původního souboru: nejprve soubor porovnejte s původním (Soubor &gt; Porovnat s původním...).</translation>
    </message>
    <message>
        <source>Select a record that the stock file has too.</source>
        <translation>Vyberte záznam, který má i původní soubor.</translation>
    </message>
    <message>
        <source>How should the preset carry the numbers that differ from the stock file?</source>
        <translation>Jak má šablona nést čísla, která se liší od původního souboru?</translation>
    </message>
    <message>
        <source>As &amp;values</source>
        <translation>Jako &amp;hodnoty</translation>
    </message>
    <message>
        <source>As &amp;differences</source>
        <translation>Jako &amp;rozdíly</translation>
    </message>
    <message>
        <source>As &amp;ratios</source>
        <translation>Jako &amp;poměry</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>No preset can be made: %1</source>
        <translation>Šablonu nelze vytvořit: %1</translation>
    </message>
    <message>
        <source>Save Changes as Preset</source>
        <translation>Uložit změny jako šablonu</translation>
    </message>
    <message>
        <source>the preset</source>
        <translation>šablona</translation>
    </message>
    <message>
        <source>Select the records to apply the preset to first.</source>
        <translation>Nejprve vyberte záznamy, na které se má šablona použít.</translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation>Použít šablonu</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 nelze použít: %2</translation>
    </message>
    <message>
        <source>Keep the current record&apos;s differences from:</source>
        <translation>Uchovat rozdíly aktuálního záznamu od:</translation>
    </message>
    <message>
        <source>The &amp;stock file</source>
        <translation>&amp;Původního souboru</translation>
    </message>
    <message>
        <source>&amp;Another record...</source>
        <translation>&amp;Jiného záznamu...</translation>
    </message>
    <message>
        <source>Select the record to keep the differences of first.</source>
        <translation>Nejprve vyberte záznam, jehož rozdíly se mají uchovat.</translation>
    </message>
    <message>
        <source>The record to keep the differences from (its name, or its index):</source>
        <translation>Záznam, od kterého uchovat rozdíly (jeho název nebo index):</translation>
    </message>
    <message>
        <source>How should the preset carry the numbers that differ from &quot;%1&quot; (record %2)?</source>
        <translation>Jak má šablona nést čísla, která se liší od „%1“ (záznam %2)?</translation>
    </message>
</context>
<context>
    <name>GameText</name>
    <message>
        <source>The character &quot;%1&quot; (U+%2) cannot be stored in the game&apos;s text.</source>
        <translation>Znak „%1“ (U+%2) nelze uložit do textu hry.</translation>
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
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Nedávné soubory</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úp&amp;ravy</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Okno</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>On the Web</source>
        <translation>Na webu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otevřít</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Otevřít soubor</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Uložit aktuální soubor</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Zavřít aktuální soubor</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Ukončit aplikaci</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportovat...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportovat</translation>
    </message>
    <message>
        <source>Write every record&apos;s values to a CSV or JSON file (scene: every script to a folder)</source>
        <translation>Zapsat hodnoty všech záznamů do souboru CSV nebo JSON (scéna: všechny skripty do složky)</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importovat...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importovat</translation>
    </message>
    <message>
        <source>Apply the values of a CSV or JSON file to the records (scene: scripts from a folder)</source>
        <translation>Použít na záznamy hodnoty ze souboru CSV nebo JSON (scéna: skripty ze složky)</translation>
    </message>
    <message>
        <source>Export C&amp;hanges...</source>
        <translation>Exportovat z&amp;měny...</translation>
    </message>
    <message>
        <source>Export Changes</source>
        <translation>Exportovat změny</translation>
    </message>
    <message>
        <source>Write the values that differ from another file of this kind as a patch</source>
        <translation>Zapsat hodnoty, které se liší od jiného souboru tohoto druhu, jako opravu</translation>
    </message>
    <message>
        <source>Apply &amp;Patch...</source>
        <translation>&amp;Použít opravu...</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Použít opravu</translation>
    </message>
    <message>
        <source>Apply the values of a change patch to the records</source>
        <translation>Použít na záznamy hodnoty z opravy</translation>
    </message>
    <message>
        <source>Co&amp;mpare With...</source>
        <translation>Po&amp;rovnat s...</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Porovnat s</translation>
    </message>
    <message>
        <source>List the values that differ from another file of this kind</source>
        <translation>Vypsat hodnoty, které se liší od jiného souboru tohoto druhu</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Undoes the last change</source>
        <translation>Vrátí poslední změnu</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znovu</translation>
    </message>
    <message>
        <source>Redoes the last undone change</source>
        <translation>Znovu provede poslední vrácenou změnu</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Vy&amp;jmout</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Vyjmout</translation>
    </message>
    <message>
        <source>Cuts the selection and puts it on the Clipboard</source>
        <translation>Vyjme výběr a vloží jej do schránky</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopírovat</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Copies the selection and puts it on the Clipboard</source>
        <translation>Zkopíruje výběr do schránky</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>V&amp;ložit</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Vložit</translation>
    </message>
    <message>
        <source>Inserts Clipboard contents</source>
        <translation>Vloží obsah schránky</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Kaskáda</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Kaskáda</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Dlaždice &amp;vodorovně</translation>
    </message>
    <message>
        <source>Tile Horizontally</source>
        <translation>Dlaždice vodorovně</translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation>Dlaždice &amp;svisle</translation>
    </message>
    <message>
        <source>Tile Vertically</source>
        <translation>Dlaždice svisle</translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation>&amp;Uspořádat vše</translation>
    </message>
    <message>
        <source>Arrange All</source>
        <translation>Uspořádat vše</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Minimalizovat vše</translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation>Minimalizovat vše</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;O programu...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Displays program information, version number, and copyright</source>
        <translation>Zobrazí informace o programu, číslo verze a autorská práva</translation>
    </message>
    <message>
        <source>Website - </source>
        <translation>Web - </translation>
    </message>
    <message>
        <source>Forums</source>
        <translation>Fóra</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>The vehicles were not saved</source>
        <translation>Vozidla nebyla uložena</translation>
    </message>
    <message>
        <source>The weapons were not saved</source>
        <translation>Zbraně nebyly uloženy</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; není platné desetinné číslo</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; není platné celé číslo</translation>
    </message>
    <message>
        <source>%1 takes a whole number from 0 to %2</source>
        <translation>%1 přijímá celé číslo od 0 do %2</translation>
    </message>
    <message>
        <source>%1 takes a number from 0 to %2, with &quot;.&quot; as the decimal point</source>
        <translation>%1 přijímá číslo od 0 do %2, s &quot;.&quot; jako desetinnou tečkou</translation>
    </message>
    <message>
        <source>%1: %2. Nothing was written.</source>
        <translation>%1: %2. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1: %2. What had been written was taken back: the file is as it was.</source>
        <translation>%1: %2. Co už bylo zapsáno, bylo vráceno zpět: soubor je takový, jaký byl.</translation>
    </message>
    <message>
        <source>%1: %2. What had been written could not be taken back now, so the file holds some of the new values and not others. The journal %3 beside it keeps the values the file had: once the file can be written, open it again in Velkora to have them put back.</source>
        <translation>%1: %2. Co už bylo zapsáno, teď nešlo vrátit zpět, takže soubor obsahuje některé nové hodnoty a jiné ne. Deník %3 vedle něj uchovává hodnoty, které soubor měl: jakmile do souboru půjde zapisovat, otevřete ho znovu ve Velkoře a hodnoty se vrátí.</translation>
    </message>
    <message>
        <source>%1: %2. The temporary file holds some of the new values and not others, and is removed.</source>
        <translation>%1: %2. Dočasný soubor obsahuje některé nové hodnoty a jiné ne, a je odstraněn.</translation>
    </message>
    <message>
        <source>reading the file failed (%1)</source>
        <translation>čtení souboru selhalo (%1)</translation>
    </message>
    <message>
        <source>writing to the file failed (%1)</source>
        <translation>zápis do souboru selhal (%1)</translation>
    </message>
    <message>
        <source>the file could not be flushed to the disk (%1)</source>
        <translation>soubor nešlo zapsat na disk (%1)</translation>
    </message>
    <message>
        <source>%1; its journal %2 could not be removed (%3), and an opening finds the file as it was</source>
        <translation>%1; jeho deník %2 nešlo odstranit (%3) a při otevření bude soubor takový, jaký byl</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 is no number</source>
        <translation>%1 není číslo</translation>
    </message>
    <message>
        <source>%1 is no whole number, and %2 takes whole numbers only</source>
        <translation>%1 není celé číslo a %2 přijímá jen celá čísla</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>řádek %1: %2</translation>
    </message>
    <message>
        <source>... and %1 more problem</source>
        <translation>... a ještě %1 problém</translation>
    </message>
    <message>
        <source>... and %1 more problems</source>
        <translation>... a ještě %1 problémů</translation>
    </message>
    <message>
        <source>%1 of %2: %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>record %1 %2</source>
        <translation>záznam %1 %2</translation>
    </message>
    <message>
        <source>%1 takes a %2 value</source>
        <translation>%1 přijímá hodnotu typu %2</translation>
    </message>
    <message>
        <source>%1 takes a %2 value of at most %3 characters</source>
        <translation>%1 přijímá hodnotu typu %2 o nejvýše %3 znacích</translation>
    </message>
    <message>
        <source>%1 takes a %2 value of %3 bytes in hexadecimal digits</source>
        <translation>%1 přijímá hodnotu typu %2 o %3 bajtech v šestnáctkových číslicích</translation>
    </message>
    <message>
        <source>The file could not be opened, so no objects or scripts could be read from it.</source>
        <translation>Soubor nešlo otevřít, proto z něj nebylo možné načíst žádné objekty ani skripty.</translation>
    </message>
    <message>
        <source>The file is too large to be read into the memory available, so no objects or scripts could be read from it.</source>
        <translation>Soubor je příliš velký pro dostupnou paměť, proto z něj nebylo možné načíst žádné objekty ani skripty.</translation>
    </message>
    <message>
        <source>The script of %1 could not be saved: %2. The file was not changed.</source>
        <translation>Skript záznamu %1 nešlo uložit: %2. Soubor nebyl změněn.</translation>
    </message>
    <message>
        <source>The scripts of %1 could not be saved: %2. The file was not changed.</source>
        <translation>Skripty záznamů %1 nešlo uložit: %2. Soubor nebyl změněn.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>the record has no script</source>
        <translation>záznam nemá žádný skript</translation>
    </message>
    <message>
        <source>their places in the file overlap</source>
        <translation>jejich místa v souboru se překrývají</translation>
    </message>
    <message>
        <source>the script no longer fits the file</source>
        <translation>skript se už do souboru nevejde</translation>
    </message>
    <message>
        <source>the scripts no longer fit the file</source>
        <translation>skripty se už do souboru nevejdou</translation>
    </message>
    <message>
        <source>%1 is in use by another program</source>
        <translation>%1 používá jiný program</translation>
    </message>
    <message>
        <source>a save makes the new file %1 beside the scene, and the folder %2 takes no new files (%3): make the folder writable, or copy the scene into a folder you can write to and open it there, then save again</source>
        <translation>uložení vytváří vedle scény nový soubor %1, ale do složky %2 nelze přidávat soubory (%3): povolte zápis do složky, nebo scénu zkopírujte do složky, do které můžete zapisovat, otevřete ji tam a uložte znovu</translation>
    </message>
    <message>
        <source>the copy could not be made (%1)</source>
        <translation>kopii nešlo vytvořit (%1)</translation>
    </message>
    <message>
        <source>the copy could not be written</source>
        <translation>kopii nešlo zapsat</translation>
    </message>
    <message>
        <source>the copy is incomplete</source>
        <translation>kopie je neúplná</translation>
    </message>
    <message>
        <source>the copy could not be put on the disk (%1)</source>
        <translation>kopii nešlo zapsat na disk (%1)</translation>
    </message>
    <message>
        <source>the copy could not replace the file (%1)</source>
        <translation>kopie nemohla nahradit soubor (%1)</translation>
    </message>
    <message>
        <source>%1; the copy %2 could not be removed (%3)</source>
        <translation>%1; kopii %2 nešlo odstranit (%3)</translation>
    </message>
    <message>
        <source>the temporary file %1 has been made already</source>
        <translation>dočasný soubor %1 už byl vytvořen</translation>
    </message>
    <message>
        <source>the temporary file %1 cannot be made (%2)</source>
        <translation>dočasný soubor %1 nelze vytvořit (%2)</translation>
    </message>
    <message>
        <source>the temporary file %1 has not been made</source>
        <translation>dočasný soubor %1 nebyl vytvořen</translation>
    </message>
    <message>
        <source>%1 is in the way and is no file that can be removed</source>
        <translation>%1 stojí v cestě a není souborem, který lze odstranit</translation>
    </message>
    <message>
        <source>the file was not checked before the save</source>
        <translation>soubor nebyl před uložením zkontrolován</translation>
    </message>
    <message>
        <source>another run of Velkora is reading or saving the file at this moment: save again once it is done</source>
        <translation>jiná spuštěná Velkora právě soubor čte nebo ukládá: až skončí, uložte znovu</translation>
    </message>
    <message>
        <source>the file cannot be opened for writing</source>
        <translation>soubor nelze otevřít pro zápis</translation>
    </message>
    <message>
        <source>a save makes its journal %1 beside the file before it writes, and the folder %2 takes no new files (%3): make the folder writable, or copy the file into a folder you can write to and open it there, then save again</source>
        <translation>uložení před zápisem vytváří vedle souboru deník %1, ale do složky %2 nelze přidávat soubory (%3): povolte zápis do složky, nebo soubor zkopírujte do složky, do které můžete zapisovat, otevřete ho tam a uložte znovu</translation>
    </message>
    <message>
        <source>the journal %1 could not be made (%2)</source>
        <translation>deník %1 nešlo vytvořit (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be given the file&apos;s access rights (%2)</source>
        <translation>deníku %1 nešlo dát přístupová práva souboru (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be written (%2)</source>
        <translation>deník %1 nešlo zapsat (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be flushed to the disk (%2)</source>
        <translation>deník %1 nešlo zapsat na disk (%2)</translation>
    </message>
    <message>
        <source>the journal %1 could not be removed (%2)</source>
        <translation>deník %1 nešlo odstranit (%2)</translation>
    </message>
    <message>
        <source>the file has been changed by another program since it was opened</source>
        <translation>soubor od otevření změnil jiný program</translation>
    </message>
    <message>
        <source>the file is gone or can no longer be read</source>
        <translation>soubor zmizel nebo ho už nelze číst</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 je jen pro čtení</translation>
    </message>
    <message>
        <source>the file cannot be opened for writing (%1)</source>
        <translation>soubor nelze otevřít pro zápis (%1)</translation>
    </message>
    <message>
        <source>the backup&apos;s name %1 is a symbolic link, and %2: the backup is not written through it (remove the link, then save again)</source>
        <translation>název zálohy %1 je symbolický odkaz a %2: záloha se přes něj nezapisuje (odstraňte odkaz a uložte znovu)</translation>
    </message>
    <message>
        <source>the first save after the file is opened makes its backup %1 beside it, and the folder %2 takes no new files (%3): make the folder writable, or copy the file into a folder you can write to and open it there, then save again</source>
        <translation>první uložení po otevření souboru vytváří vedle něj zálohu %1, ale do složky %2 nelze přidávat soubory (%3): povolte zápis do složky, nebo soubor zkopírujte do složky, do které můžete zapisovat, otevřete ho tam a uložte znovu</translation>
    </message>
    <message>
        <source>the backup %1 could not be made (%2)</source>
        <translation>zálohu %1 nešlo vytvořit (%2)</translation>
    </message>
    <message>
        <source>there is no backup %1</source>
        <translation>záloha %1 neexistuje</translation>
    </message>
    <message>
        <source>it holds more than %1 MiB, the most that is read of such a file</source>
        <translation>obsahuje víc než %1 MiB, nejvíc, kolik se z takového souboru čte</translation>
    </message>
    <message>
        <source>it holds more than %1 bytes, the most that is read of such a file</source>
        <translation>obsahuje víc než %1 bajtů, nejvíc, kolik se z takového souboru čte</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>soubor používá jiný program</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 je složka</translation>
    </message>
    <message>
        <source>another run of Velkora is working on %1 at this moment</source>
        <translation>jiná spuštěná Velkora právě pracuje s %1</translation>
    </message>
    <message>
        <source>the leftover %1 cannot be removed (%2)</source>
        <translation>pozůstatek %1 nelze odstranit (%2)</translation>
    </message>
    <message>
        <source>%1 is in the way, and nothing shows that Velkora made it (%2)</source>
        <translation>%1 stojí v cestě a nic neukazuje, že ho vytvořila Velkora (%2)</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>je to symbolický odkaz</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>je to složka</translation>
    </message>
    <message>
        <source>it cannot be looked at</source>
        <translation>nelze se na něj podívat</translation>
    </message>
    <message>
        <source>it is no plain file</source>
        <translation>není to obyčejný soubor</translation>
    </message>
    <message>
        <source>it belongs to another user (%1) than the file&apos;s, in a folder where other users may make files</source>
        <translation>patří jinému uživateli (%1) než soubor, ve složce, kde mohou soubory vytvářet i jiní uživatelé</translation>
    </message>
    <message>
        <source>%1 is %2, not one of the values the rules file allows (%3)</source>
        <translation>%1 je %2, což není žádná z hodnot, které soubor pravidel povoluje (%3)</translation>
    </message>
    <message>
        <source>%1 is %2, which is no number (%3)</source>
        <translation>%1 je %2, což není číslo (%3)</translation>
    </message>
    <message>
        <source>%1 is %2, below %3 (%4)</source>
        <translation>%1 je %2, pod %3 (%4)</translation>
    </message>
    <message>
        <source>%1 is %2, above %3 (%4)</source>
        <translation>%1 je %2, nad %3 (%4)</translation>
    </message>
    <message>
        <source>%1 is %2, below the rules file&apos;s minimum of %3</source>
        <translation>%1 je %2, pod minimem %3 ze souboru pravidel</translation>
    </message>
    <message>
        <source>%1 is %2, above the rules file&apos;s maximum of %3</source>
        <translation>%1 je %2, nad maximem %3 ze souboru pravidel</translation>
    </message>
    <message>
        <source>the rules file</source>
        <translation>soubor pravidel</translation>
    </message>
    <message>
        <source>the stock file always holds %1</source>
        <translation>původní soubor má vždy %1</translation>
    </message>
    <message>
        <source>the stock file holds %1 to %2</source>
        <translation>původní soubor má %1 až %2</translation>
    </message>
    <message>
        <source>the stock file always holds %1, widened by %2 %</source>
        <translation>původní soubor má vždy %1, rozšířeno o %2 %</translation>
    </message>
    <message>
        <source>the stock file holds %1 to %2, widened by %3 %</source>
        <translation>původní soubor má %1 až %2, rozšířeno o %3 %</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>the rules cannot be read (%1)</source>
        <translation>pravidla nelze přečíst (%1)</translation>
    </message>
    <message>
        <source>the rules are no valid JSON (line %1: %2)</source>
        <translation>pravidla nejsou platný JSON (řádek %1: %2)</translation>
    </message>
    <message>
        <source>a quoted value that begins on this line is never closed (the file may be cut short)</source>
        <translation>hodnota v uvozovkách začínající na tomto řádku není nikdy uzavřena (soubor může být zkrácený)</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next comma</source>
        <translation>za hodnotou v uvozovkách následuje před další čárkou jiný text</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next semicolon</source>
        <translation>za hodnotou v uvozovkách následuje před dalším středníkem jiný text</translation>
    </message>
    <message>
        <source>a quoted value is followed by other text before the next tab</source>
        <translation>za hodnotou v uvozovkách následuje před dalším tabulátorem jiný text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 value of &quot;%3&quot;</source>
        <translation>„%1“ není hodnota typu %2 pro „%3“</translation>
    </message>
    <message>
        <source>%1 is given twice (also on line %2): other programs would read only one of them, so neither is taken</source>
        <translation>%1 je uveden dvakrát (také na řádku %2): jiné programy by přečetly jen jeden z nich, proto se nebere žádný</translation>
    </message>
    <message>
        <source>the JSON text ends before it is complete (the file may be cut short)</source>
        <translation>text JSON končí dřív, než je úplný (soubor může být zkrácený)</translation>
    </message>
    <message>
        <source>the JSON text is damaged here</source>
        <translation>text JSON je zde poškozený</translation>
    </message>
    <message>
        <source>the JSON text nests lists and objects deeper than %1 levels, which no exported data does</source>
        <translation>text JSON vnořuje seznamy a objekty hlouběji než do %1 úrovní, což žádná exportovaná data nedělají</translation>
    </message>
    <message>
        <source>the data is empty</source>
        <translation>data jsou prázdná</translation>
    </message>
    <message>
        <source>the data is for a %1 file, not a %2 file</source>
        <translation>data jsou pro soubor %1, ne pro soubor %2</translation>
    </message>
    <message>
        <source>the data is for a %1 file, not a %2 file (it has %3)</source>
        <translation>data jsou pro soubor %1, ne pro soubor %2 (obsahují %3)</translation>
    </message>
    <message>
        <source>the &quot;kind&quot; %1 is no kind of game file</source>
        <translation>„kind“ %1 není žádný druh herního souboru</translation>
    </message>
    <message>
        <source>the column %1 is no value of a %2 file</source>
        <translation>sloupec %1 není hodnota souboru %2</translation>
    </message>
    <message>
        <source>the columns %1 are no values of a %2 file</source>
        <translation>sloupce %1 nejsou hodnoty souboru %2</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 a %2 další</translation>
    </message>
    <message>
        <source>the &quot;codePage&quot; %1 is no code page of game text</source>
        <translation>„codePage“ %1 není kódová stránka herního textu</translation>
    </message>
    <message>
        <source>the data was exported with the game&apos;s text in the code page %1, and it is read in %2 now: its texts would come in as other bytes. Import it in %1 (velkora-cli --code-page %3, or the editor&apos;s Edit &gt; Preferences... &gt; Game text)</source>
        <translation>data byla exportována s herním textem v kódové stránce %1 a nyní se čte v %2: jejich texty by se načetly jako jiné bajty. Importujte je v %1 (velkora-cli --code-page %3 nebo v editoru Úpravy &gt; Předvolby... &gt; Herní text)</translation>
    </message>
    <message>
        <source>another code page</source>
        <translation>jiné kódové stránce</translation>
    </message>
    <message>
        <source>a change patch is a JSON object with &quot;changes&quot;</source>
        <translation>záplata změn je objekt JSON s „changes“</translation>
    </message>
    <message>
        <source>this holds exported records, not a change patch: import it instead</source>
        <translation>toto obsahuje exportované záznamy, ne záplatu změn: importujte to</translation>
    </message>
    <message>
        <source>the JSON holds no &quot;changes&quot;</source>
        <translation>JSON neobsahuje žádné „changes“</translation>
    </message>
    <message>
        <source>this is a change patch, not exported records: apply it as a patch</source>
        <translation>toto je záplata změn, ne exportované záznamy: použijte ji jako záplatu</translation>
    </message>
    <message>
        <source>the JSON holds no &quot;%1&quot; list</source>
        <translation>JSON neobsahuje žádný seznam „%1“</translation>
    </message>
    <message>
        <source>the &quot;changes&quot; must be a JSON object keyed by record name</source>
        <translation>„changes“ musí být objekt JSON s klíči podle jmen záznamů</translation>
    </message>
    <message>
        <source>the records must be a JSON list</source>
        <translation>záznamy musí být seznam JSON</translation>
    </message>
    <message>
        <source>the script file %1: %2</source>
        <translation>soubor skriptu %1: %2</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot;: %2</source>
        <translation>co %1 „was“: %2</translation>
    </message>
    <message>
        <source>the file is damaged UTF-16 text (it is cut short or holds a broken character)</source>
        <translation>soubor je poškozený text UTF-16 (je zkrácený nebo obsahuje poškozený znak)</translation>
    </message>
    <message>
        <source>the file looks like UTF-16 text without a byte-order mark: save it as UTF-8</source>
        <translation>soubor vypadá jako text UTF-16 bez značky pořadí bajtů: uložte ho jako UTF-8</translation>
    </message>
    <message>
        <source>line %1 is not UTF-8 (the byte %2) while other lines are: the file mixes two encodings; save it whole as UTF-8</source>
        <translation>řádek %1 není UTF-8 (bajt %2), zatímco ostatní řádky ano: soubor míchá dvě kódování; uložte ho celý jako UTF-8</translation>
    </message>
    <message>
        <source>more than one mod is named %1: name it by its path or its place (1 to %2)</source>
        <translation>více než jeden mod se jmenuje %1: určete ho cestou nebo pořadím (1 až %2)</translation>
    </message>
    <message>
        <source>no mod is named %1 (give a mod&apos;s path, file name or place, 1 to %2)</source>
        <translation>žádný mod se nejmenuje %1 (zadejte cestu k modu, název souboru nebo pořadí, 1 až %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the file has no record to take it</source>
        <translation>soubor nemá záznam, který by ji přijal</translation>
    </message>
    <message>
        <source>Give the value to find.</source>
        <translation>Zadejte hledanou hodnotu.</translation>
    </message>
    <message>
        <source>The range&apos;s ends must be numbers.</source>
        <translation>Konce rozsahu musí být čísla.</translation>
    </message>
    <message>
        <source>The difference must be a number, 0 or more.</source>
        <translation>Rozdíl musí být číslo, 0 nebo větší.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first.</source>
        <translation>Nejprve porovnejte soubor s původním souborem.</translation>
    </message>
    <message>
        <source>it belongs to another user (%1)</source>
        <translation>patří jinému uživateli (%1)</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>složku %1 nelze vytvořit</translation>
    </message>
    <message>
        <source>the script file %1 cannot be written (%2)</source>
        <translation>soubor skriptu %1 nelze zapsat (%2)</translation>
    </message>
    <message>
        <source>the script files cannot be written (%1)</source>
        <translation>soubory skriptů nelze zapsat (%1)</translation>
    </message>
    <message>
        <source>the index file %1 cannot be written (%2)</source>
        <translation>soubor rejstříku %1 nelze zapsat (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 nelze otevřít</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 nelze použít: %2</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 je poškozený: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened or is no %2 file</source>
        <translation>%1 nelze otevřít nebo to není soubor typu %2</translation>
    </message>
    <message>
        <source>%1 is a %2 file, and the stock file a %3 file</source>
        <translation>%1 je soubor %2, ale původní soubor je soubor %3</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 nelze přečíst</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 nelze přečíst (%2)</translation>
    </message>
    <message>
        <source>%1 is no %2 file and no change patch</source>
        <translation>%1 není soubor %2 ani záplata změn</translation>
    </message>
    <message>
        <source>the patch %1 cannot be applied to the stock file: %2</source>
        <translation>záplatu %1 nelze použít na původní soubor: %2</translation>
    </message>
    <message>
        <source>The bytes were not changed: the vehicle is not in the file.</source>
        <translation>Bajty nebyly změněny: vozidlo není v souboru.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the weapon is not in the file.</source>
        <translation>Bajty nebyly změněny: zbraň není v souboru.</translation>
    </message>
    <message>
        <source>The bytes were not changed: they would reach beyond the record&apos;s %1 bytes.</source>
        <translation>Bajty nebyly změněny: přesáhly by %1 bajtů záznamu.</translation>
    </message>
    <message>
        <source>The bytes were not changed: %1 cannot be changed here.</source>
        <translation>Bajty nebyly změněny: %1 zde nelze změnit.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the record is not in the file.</source>
        <translation>Bajty nebyly změněny: záznam není v souboru.</translation>
    </message>
    <message>
        <source>The bytes were not changed: the records of this file are not edited byte by byte.</source>
        <translation>Bajty nebyly změněny: záznamy tohoto souboru se neupravují po bajtech.</translation>
    </message>
    <message>
        <source>the patch %1 was made against other values than the stock file&apos;s: %2</source>
        <translation>záplata %1 byla vytvořena vůči jiným hodnotám, než má původní soubor: %2</translation>
    </message>
    <message>
        <source>the rules are for %1 files, not %2 files</source>
        <translation>pravidla jsou pro soubory %1, ne pro soubory %2</translation>
    </message>
    <message>
        <source>the rules file holds no &quot;rules&quot; list</source>
        <translation>soubor pravidel neobsahuje seznam &quot;rules&quot;</translation>
    </message>
    <message>
        <source>the rules are no list of rules</source>
        <translation>pravidla nejsou seznam pravidel</translation>
    </message>
    <message>
        <source>a rule is an object with a &quot;field&quot; and its bounds or allowed values</source>
        <translation>pravidlo je objekt s &quot;field&quot; a jeho mezemi nebo povolenými hodnotami</translation>
    </message>
    <message>
        <source>&quot;field&quot; is the label of a value, as text</source>
        <translation>&quot;field&quot; je popisek hodnoty, jako text</translation>
    </message>
    <message>
        <source>%1 is no value of %2 records</source>
        <translation>%1 není hodnota záznamů %2</translation>
    </message>
    <message>
        <source>the minimum is no number</source>
        <translation>minimum není číslo</translation>
    </message>
    <message>
        <source>the maximum is no number</source>
        <translation>maximum není číslo</translation>
    </message>
    <message>
        <source>&quot;allowed&quot; is a list of the values allowed</source>
        <translation>&quot;allowed&quot; je seznam povolených hodnot</translation>
    </message>
    <message>
        <source>an allowed value is a number or a text of the game&apos;s characters</source>
        <translation>povolená hodnota je číslo nebo text ze znaků hry</translation>
    </message>
    <message>
        <source>a rule knows &quot;field&quot;, &quot;minimum&quot;, &quot;maximum&quot; and &quot;allowed&quot;, not %1</source>
        <translation>pravidlo zná &quot;field&quot;, &quot;minimum&quot;, &quot;maximum&quot; a &quot;allowed&quot;, ne %1</translation>
    </message>
    <message>
        <source>the rule names no &quot;field&quot;</source>
        <translation>pravidlo neuvádí žádné &quot;field&quot;</translation>
    </message>
    <message>
        <source>the rule for %1 gives no minimum, maximum or allowed values</source>
        <translation>pravidlo pro %1 neuvádí minimum, maximum ani povolené hodnoty</translation>
    </message>
    <message>
        <source>the rule for %1 has its minimum above its maximum</source>
        <translation>pravidlo pro %1 má minimum nad maximem</translation>
    </message>
    <message>
        <source>the allowed value %1 is no value of %2: %3</source>
        <translation>povolená hodnota %1 není hodnota pole %2: %3</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 na znaku %2</translation>
    </message>
    <message>
        <source>%1; the fields are %2; the functions are %3</source>
        <translation>%1; pole jsou %2; funkce jsou %3</translation>
    </message>
    <message>
        <source>%1; the fields are %2</source>
        <translation>%1; pole jsou %2</translation>
    </message>
    <message>
        <source>an expression longer than %1 characters, which is refused,</source>
        <translation>výraz delší než %1 znaků, který se odmítá,</translation>
    </message>
    <message>
        <source>%1 holds text, and conditions and formulas work on numbers;</source>
        <translation>%1 obsahuje text a podmínky a vzorce pracují s čísly;</translation>
    </message>
    <message>
        <source>%1 is a function, which takes its arguments in parentheses: %2(...),</source>
        <translation>%1 je funkce, která přijímá své argumenty v závorkách: %2(...),</translation>
    </message>
    <message>
        <source>unknown function %1</source>
        <translation>neznámá funkce %1</translation>
    </message>
    <message>
        <source>unknown function %1 (did you mean %2?)</source>
        <translation>neznámá funkce %1 (mysleli jste %2?)</translation>
    </message>
    <message>
        <source>unknown name %1</source>
        <translation>neznámý název %1</translation>
    </message>
    <message>
        <source>unknown name %1 (did you mean %2?)</source>
        <translation>neznámý název %1 (mysleli jste %2?)</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>neznámé pole %1</translation>
    </message>
    <message>
        <source>unknown field %1 (did you mean %2?)</source>
        <translation>neznámé pole %1 (mysleli jste %2?)</translation>
    </message>
    <message>
        <source>a &quot;[&quot; that is not closed by &quot;]&quot;</source>
        <translation>&quot;[&quot;, kterou neuzavírá &quot;]&quot;</translation>
    </message>
    <message>
        <source>parentheses nested deeper than %1 levels</source>
        <translation>závorky vnořené hlouběji než %1 úrovní</translation>
    </message>
    <message>
        <source>a comma outside a function&apos;s arguments (the decimal point is &quot;.&quot;)</source>
        <translation>čárka mimo argumenty funkce (desetinná tečka je &quot;.&quot;)</translation>
    </message>
    <message>
        <source>&quot;=&quot; sets a value; to compare, write &quot;==&quot;,</source>
        <translation>&quot;=&quot; nastavuje hodnotu; pro porovnání napište &quot;==&quot;,</translation>
    </message>
    <message>
        <source>a text in quotes, where conditions and formulas work on numbers,</source>
        <translation>text v uvozovkách, přičemž podmínky a vzorce pracují s čísly,</translation>
    </message>
    <message>
        <source>the character %1, which no condition or formula takes,</source>
        <translation>znak %1, který žádná podmínka ani vzorec nepřijímá,</translation>
    </message>
    <message>
        <source>the expression is empty: give one</source>
        <translation>výraz je prázdný: zadejte jej</translation>
    </message>
    <message>
        <source>the expression cannot be read: %1</source>
        <translation>výraz nelze přečíst: %1</translation>
    </message>
    <message>
        <source>the expression cannot be read: it gives more than one value</source>
        <translation>výraz nelze přečíst: dává více než jednu hodnotu</translation>
    </message>
    <message>
        <source>an operator %1 where a value belongs</source>
        <translation>operátor %1 tam, kde má být hodnota</translation>
    </message>
    <message>
        <source>%1, which cannot be read here,</source>
        <translation>%1, které zde nelze přečíst,</translation>
    </message>
    <message>
        <source>the end, where the expression is not complete,</source>
        <translation>konec, kde výraz není úplný,</translation>
    </message>
    <message>
        <source>a comma that separates nothing</source>
        <translation>čárka, která nic neodděluje</translation>
    </message>
    <message>
        <source>an argument where none belongs</source>
        <translation>argument tam, kam žádný nepatří</translation>
    </message>
    <message>
        <source>the number %1 where an operator belongs</source>
        <translation>číslo %1 tam, kde má být operátor</translation>
    </message>
    <message>
        <source>the field %1 where an operator belongs</source>
        <translation>pole %1 tam, kde má být operátor</translation>
    </message>
    <message>
        <source>a parenthesis %1 where it does not belong</source>
        <translation>závorka %1 tam, kam nepatří</translation>
    </message>
    <message>
        <source>the end, where a parenthesis is not closed,</source>
        <translation>konec, kde závorka není uzavřena,</translation>
    </message>
    <message>
        <source>the function %1 where an operator belongs</source>
        <translation>funkce %1 tam, kde má být operátor</translation>
    </message>
    <message>
        <source>more arguments than %1 takes</source>
        <translation>více argumentů, než %1 přijímá</translation>
    </message>
    <message>
        <source>fewer arguments than %1 takes</source>
        <translation>méně argumentů, než %1 přijímá</translation>
    </message>
    <message>
        <source>a &quot;?&quot; where it does not belong</source>
        <translation>&quot;?&quot; tam, kam nepatří</translation>
    </message>
    <message>
        <source>the end, where a &quot;?&quot; has no &quot;:&quot;,</source>
        <translation>konec, kde &quot;?&quot; nemá &quot;:&quot;,</translation>
    </message>
    <message>
        <source>a &quot;:&quot; without its &quot;?&quot;</source>
        <translation>&quot;:&quot; bez svého &quot;?&quot;</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nic</translation>
    </message>
    <message>
        <source>something that cannot be read</source>
        <translation>něco, co nelze přečíst</translation>
    </message>
    <message>
        <source>an empty assignment where &quot;FIELD = FORMULA&quot; belongs</source>
        <translation>prázdné přiřazení tam, kde má být &quot;POLE = VZOREC&quot;</translation>
    </message>
    <message>
        <source>no &quot;=&quot;: an assignment is &quot;FIELD = FORMULA&quot;, as &quot;Weight = Weight * 1.1&quot;,</source>
        <translation>chybí &quot;=&quot;: přiřazení je &quot;POLE = VZOREC&quot;, například &quot;Weight = Weight * 1.1&quot;,</translation>
    </message>
    <message>
        <source>unknown field %1 before &quot;=&quot;</source>
        <translation>neznámé pole %1 před &quot;=&quot;</translation>
    </message>
    <message>
        <source>unknown field %1 (did you mean %2?) before &quot;=&quot;</source>
        <translation>neznámé pole %1 (mysleli jste %2?) před &quot;=&quot;</translation>
    </message>
    <message>
        <source>%1 holds text, which formulas do not set,</source>
        <translation>%1 obsahuje text, který vzorce nenastavují,</translation>
    </message>
    <message>
        <source>%1 set a second time</source>
        <translation>%1 nastaveno podruhé</translation>
    </message>
    <message>
        <source>the expression has not been read</source>
        <translation>výraz nebyl přečten</translation>
    </message>
    <message>
        <source>%1 holds %2, which is no number to work with</source>
        <translation>%1 obsahuje %2, což není číslo, se kterým lze počítat</translation>
    </message>
    <message>
        <source>a division by zero</source>
        <translation>dělení nulou</translation>
    </message>
    <message>
        <source>a negative number raised to a fraction</source>
        <translation>záporné číslo umocněné na zlomek</translation>
    </message>
    <message>
        <source>the square root of a negative number</source>
        <translation>druhá odmocnina záporného čísla</translation>
    </message>
    <message>
        <source>record %1 has no script</source>
        <translation>záznam %1 nemá skript</translation>
    </message>
    <message>
        <source>a script of %1 bytes is too short: one shorter than %2 bytes is no longer read as a script</source>
        <translation>skript o %1 bajtech je příliš krátký: skript kratší než %2 bajtů se už jako skript nečte</translation>
    </message>
    <message>
        <source>The file could not be opened, so no scripts could be read from it.</source>
        <translation>Soubor nelze otevřít, proto z něj nebylo možné přečíst žádné skripty.</translation>
    </message>
    <message>
        <source>The file&apos;s header gives its length as %1 bytes, but it holds %2 bytes; only the records inside both were read.</source>
        <translation>Hlavička souboru udává jeho délku %1 bajtů, ale obsahuje %2 bajtů; přečteny byly jen záznamy, které leží uvnitř obou.</translation>
    </message>
    <message>
        <source>The file could not be opened, so no vehicles could be read from it.</source>
        <translation>Soubor nelze otevřít, proto z něj nebylo možné přečíst žádná vozidla.</translation>
    </message>
    <message>
        <source>The file is too short to be a vehicles file, so no vehicles could be read from it.</source>
        <translation>Soubor je příliš krátký na soubor vozidel, proto z něj nebylo možné přečíst žádná vozidla.</translation>
    </message>
    <message>
        <source>The file is too large to be read into the memory available, so no vehicles could be read from it.</source>
        <translation>Soubor je příliš velký, aby se vešel do dostupné paměti, proto z něj nebylo možné přečíst žádná vozidla.</translation>
    </message>
    <message>
        <source>The file is damaged: its header gives a negative number of vehicles (%1), so no vehicles could be read from it.</source>
        <translation>Soubor je poškozený: jeho hlavička udává záporný počet vozidel (%1), proto z něj nebylo možné přečíst žádná vozidla.</translation>
    </message>
    <message>
        <source>The vehicles were not saved: the file was read for its values alone. Nothing was written.</source>
        <translation>Vozidla nebyla uložena: soubor byl přečten jen kvůli hodnotám. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>The vehicles were not saved: vehicle %1 no longer lies inside the file. Nothing was written.</source>
        <translation>Vozidla nebyla uložena: vozidlo %1 už neleží uvnitř souboru. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>The vehicle record cannot be copied: the vehicle is not in the file.</source>
        <translation>Záznam vozidla nelze zkopírovat: vozidlo není v souboru.</translation>
    </message>
    <message>
        <source>The vehicle record cannot be copied: the record of %1 is only %2 bytes long, shorter than the %3 bytes a copy needs. Nothing was changed.</source>
        <translation>Záznam vozidla nelze zkopírovat: záznam %1 má jen %2 bajtů, méně než %3 bajtů, které kopie potřebuje. Nic nebylo změněno.</translation>
    </message>
    <message>
        <source>The vehicle record could not be copied</source>
        <translation>Záznam vozidla nebylo možné zkopírovat</translation>
    </message>
    <message>
        <source>The vehicle record could not be copied: the source record could not be read in full from the file. Nothing was written.</source>
        <translation>Záznam vozidla nebylo možné zkopírovat: zdrojový záznam nešlo ze souboru přečíst celý. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>The weapons were not saved: the file no longer holds every weapon that was read. Nothing was written.</source>
        <translation>Zbraně nebyly uloženy: soubor už neobsahuje všechny přečtené zbraně. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>The file could not be opened, so no weapons are listed.</source>
        <translation>Soubor nelze otevřít, proto nejsou uvedeny žádné zbraně.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>an empty value is not taken: give a number</source>
        <translation>prázdná hodnota se nepřijímá: zadejte číslo</translation>
    </message>
    <message>
        <source>%1 is no number: the decimal point is &quot;.&quot;, not &quot;,&quot;</source>
        <translation>%1 není číslo: desetinná tečka je „.“, ne „,“</translation>
    </message>
    <message>
        <source>%1 is beyond the range of the numbers this value holds</source>
        <translation>%1 leží mimo rozsah čísel, která tato hodnota pojme</translation>
    </message>
    <message>
        <source>the result is not a number</source>
        <translation>výsledek není číslo</translation>
    </message>
    <message>
        <source>the result is beyond any number</source>
        <translation>výsledek přesahuje každé číslo</translation>
    </message>
    <message>
        <source>the notes are not JSON: %1</source>
        <translation>poznámky nejsou JSON: %1</translation>
    </message>
    <message>
        <source>the file holds no &quot;notes&quot; list</source>
        <translation>soubor neobsahuje seznam &quot;notes&quot;</translation>
    </message>
    <message>
        <source>a note is an object with a name, an offset and a type</source>
        <translation>poznámka je objekt s názvem, posunem a typem</translation>
    </message>
    <message>
        <source>the note has no name</source>
        <translation>poznámka nemá název</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no offset inside the record</source>
        <translation>&quot;%1&quot; nemá posun uvnitř záznamu</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no type of uint8, uint16, int32, float32, bytes or text</source>
        <translation>&quot;%1&quot; nemá typ uint8, uint16, int32, float32, bytes ani text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is of type %2 and needs a size</source>
        <translation>&quot;%1&quot; je typu %2 a potřebuje velikost</translation>
    </message>
    <message>
        <source>&quot;%1&quot; runs past the end of the record&apos;s %2 bytes</source>
        <translation>&quot;%1&quot; přesahuje konec %2 bajtů záznamu</translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps the field %2</source>
        <translation>&quot;%1&quot; se překrývá s polem %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; overlaps the note &quot;%2&quot;</source>
        <translation>&quot;%1&quot; se překrývá s poznámkou &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a field</source>
        <translation>&quot;%1&quot; je název pole</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>&quot;%1&quot; je uvedeno dvakrát</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a min that is no number</source>
        <translation>&quot;%1&quot; má min, které není číslo</translation>
    </message>
    <message>
        <source>the result is infinite</source>
        <translation>výsledek je nekonečný</translation>
    </message>
    <message>
        <source>%1 holds text, not a number</source>
        <translation>%1 obsahuje text, ne číslo</translation>
    </message>
    <message>
        <source>the result %1 is no whole number, and %2 takes whole numbers only (round() makes one)</source>
        <translation>výsledek %1 není celé číslo a %2 přijímá jen celá čísla (round() z něj celé číslo udělá)</translation>
    </message>
    <message>
        <source>the result %1 is too large for %2</source>
        <translation>výsledek %1 je pro %2 příliš velký</translation>
    </message>
    <message>
        <source>the result %1 is no value of a check box: 1 (checked) or 0 (not checked)</source>
        <translation>výsledek %1 není hodnota zaškrtávacího políčka: 1 (zaškrtnuto) nebo 0 (nezaškrtnuto)</translation>
    </message>
    <message>
        <source>the result %1 is no number of a %2</source>
        <translation>výsledek %1 není číslo pro %2</translation>
    </message>
    <message>
        <source>the result %1 is the number of no %2 name</source>
        <translation>výsledek %1 není číslo žádného názvu %2</translation>
    </message>
    <message>
        <source>%1 cannot be set to %2</source>
        <translation>%1 nelze nastavit na %2</translation>
    </message>
    <message>
        <source>%1 cannot be set to %2: %3</source>
        <translation>%1 nelze nastavit na %2: %3</translation>
    </message>
    <message>
        <source>%1 is no value of %2: it holds %3</source>
        <translation>%1 není hodnota %2: obsahuje %3</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>číslo</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>celé číslo</translation>
    </message>
    <message>
        <source>a whole number from 0 to %1</source>
        <translation>celé číslo od 0 do %1</translation>
    </message>
    <message>
        <source>a text of up to %1 characters</source>
        <translation>text o nejvýše %1 znacích</translation>
    </message>
    <message>
        <source>%1; nothing was written</source>
        <translation>%1; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>a resolution file is a JSON object whose &quot;resolve&quot; object is keyed by record name</source>
        <translation>soubor rozhodnutí je objekt JSON, jehož objekt &quot;resolve&quot; má klíče podle názvů záznamů</translation>
    </message>
    <message>
        <source>the resolution is for a %1 file, not a %2 file</source>
        <translation>rozhodnutí je pro soubor %1, ne pro soubor %2</translation>
    </message>
    <message>
        <source>no record of the stock file is named %1</source>
        <translation>žádný záznam původního souboru se nejmenuje %1</translation>
    </message>
    <message>
        <source>the resolutions of %1 must be a JSON object keyed by field</source>
        <translation>rozhodnutí pro %1 musí být objekt JSON s klíči podle polí</translation>
    </message>
    <message>
        <source>%1 is no value of a %2 file</source>
        <translation>%1 není hodnota souboru %2</translation>
    </message>
    <message>
        <source>the resolution of %1 of %2 must be a mod&apos;s name, {&quot;mod&quot;: &lt;name&gt;} or {&quot;value&quot;: &lt;value&gt;}</source>
        <translation>rozhodnutí pro %1 u %2 musí být název modu, {&quot;mod&quot;: &lt;name&gt;} nebo {&quot;value&quot;: &lt;value&gt;}</translation>
    </message>
    <message>
        <source>%1 has no record %2 to take %3 from</source>
        <translation>%1 nemá záznam %2, ze kterého by se vzalo %3</translation>
    </message>
    <message>
        <source>no mod changes %1 of %2, so there is nothing to resolve</source>
        <translation>žádný mod nemění %1 u %2, takže není co rozhodnout</translation>
    </message>
    <message>
        <source>%1 is no way to carry a value: value, difference or ratio</source>
        <translation>%1 není způsob, jak nést hodnotu: value, difference nebo ratio</translation>
    </message>
    <message>
        <source>%1 is no field of %2</source>
        <translation>%1 není pole souboru %2</translation>
    </message>
    <message>
        <source>%1 is carried as its value only: it is no number to add to or multiply</source>
        <translation>%1 se nese jen jako hodnota: není to číslo, ke kterému lze přičítat nebo jím násobit</translation>
    </message>
    <message>
        <source>no record is named %1</source>
        <translation>žádný záznam se nejmenuje %1</translation>
    </message>
    <message>
        <source>%1 records are named %2; name one by its index</source>
        <translation>%1 záznamů se jmenuje %2; uveďte jeden podle jeho indexu</translation>
    </message>
    <message>
        <source>%1 holds no number in both records (%2 and %3): carry it as a value</source>
        <translation>%1 neobsahuje v obou záznamech číslo (%2 a %3): neste jej jako hodnotu</translation>
    </message>
    <message>
        <source>%1 is 0 in the record compared with, so no ratio leads from it to %2: carry it as a value or a difference</source>
        <translation>%1 je v porovnávaném záznamu 0, takže z něj k %2 nevede žádný poměr: neste jej jako hodnotu nebo rozdíl</translation>
    </message>
    <message>
        <source>%1 differs in no value from the record compared with: the preset would change nothing</source>
        <translation>%1 se od porovnávaného záznamu neliší v žádné hodnotě: šablona by nic nezměnila</translation>
    </message>
    <message>
        <source>%1 differs in no value of those named from the record compared with: the preset would change nothing</source>
        <translation>%1 se od porovnávaného záznamu neliší v žádné z uvedených hodnot: šablona by nic nezměnila</translation>
    </message>
    <message>
        <source>a preset is a JSON object with its &quot;values&quot;</source>
        <translation>šablona je objekt JSON se svými &quot;values&quot;</translation>
    </message>
    <message>
        <source>the preset is for %1 files, not %2</source>
        <translation>šablona je pro soubory %1, ne %2</translation>
    </message>
    <message>
        <source>a preset needs its &quot;values&quot;: an object of fields, each {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} or {&quot;ratio&quot;: ...}</source>
        <translation>šablona potřebuje své &quot;values&quot;: objekt polí, každé {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} nebo {&quot;ratio&quot;: ...}</translation>
    </message>
    <message>
        <source>%1 needs one of {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} or {&quot;ratio&quot;: ...}</source>
        <translation>%1 potřebuje jedno z {&quot;value&quot;: ...}, {&quot;difference&quot;: ...} nebo {&quot;ratio&quot;: ...}</translation>
    </message>
    <message>
        <source>the value of %1 holds %2, which the game&apos;s text cannot hold</source>
        <translation>hodnota %1 obsahuje %2, což text hry nedokáže uchovat</translation>
    </message>
    <message>
        <source>the difference of %1 must be a number</source>
        <translation>rozdíl %1 musí být číslo</translation>
    </message>
    <message>
        <source>the ratio of %1 must be a number</source>
        <translation>poměr %1 musí být číslo</translation>
    </message>
    <message>
        <source>a copy of the records cannot be changed</source>
        <translation>kopii záznamů nelze změnit</translation>
    </message>
    <message>
        <source>the column %1 appears twice</source>
        <translation>sloupec %1 je uveden dvakrát</translation>
    </message>
    <message>
        <source>the header has no Index column: every row must name its record&apos;s index</source>
        <translation>záhlaví nemá sloupec Index: každý řádek musí uvádět index svého záznamu</translation>
    </message>
    <message>
        <source>the header has no Name column: every row must name its record</source>
        <translation>záhlaví nemá sloupec Name: každý řádek musí uvádět svůj záznam</translation>
    </message>
    <message>
        <source>the row has %1 values where the header names %2</source>
        <translation>řádek má %1 hodnot, kde záhlaví uvádí %2</translation>
    </message>
    <message>
        <source>the row has %1 values where the header names %2: the data ends early (the file may be cut short)</source>
        <translation>řádek má %1 hodnot, kde záhlaví uvádí %2: data končí předčasně (soubor může být zkrácený)</translation>
    </message>
    <message>
        <source>the record names %1 twice</source>
        <translation>záznam uvádí %1 dvakrát</translation>
    </message>
    <message>
        <source>a patch names each record by its key; %1 is no value to change</source>
        <translation>záplata uvádí každý záznam jeho klíčem; %1 není hodnota ke změně</translation>
    </message>
    <message>
        <source>the Index must be a number</source>
        <translation>Index musí být číslo</translation>
    </message>
    <message>
        <source>the value of %1 must be a text or a number</source>
        <translation>hodnota %1 musí být text nebo číslo</translation>
    </message>
    <message>
        <source>the patch names %1 twice (also on line %2)</source>
        <translation>záplata uvádí %1 dvakrát (také na řádku %2)</translation>
    </message>
    <message>
        <source>the changes of %1 must be a JSON object of values</source>
        <translation>změny %1 musí být objekt JSON s hodnotami</translation>
    </message>
    <message>
        <source>each record must be a JSON object</source>
        <translation>každý záznam musí být objekt JSON</translation>
    </message>
    <message>
        <source>the %1 value %2 holds a NUL character (U+0000), which would end the text in the game&apos;s file</source>
        <translation>hodnota %1 %2 obsahuje znak NUL (U+0000), který by v souboru hry ukončil text</translation>
    </message>
    <message>
        <source>the %1 value holds the character %2, which the game&apos;s 8-bit text cannot hold</source>
        <translation>hodnota %1 obsahuje znak %2, který 8bitový text hry nedokáže uchovat</translation>
    </message>
    <message>
        <source>no record is named %1 in this file</source>
        <translation>žádný záznam se v tomto souboru nejmenuje %1</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot; must be a JSON object of values</source>
        <translation>co %1 &quot;was&quot;, musí být objekt JSON s hodnotami</translation>
    </message>
    <message>
        <source>the &quot;was&quot; names %1 twice</source>
        <translation>&quot;was&quot; uvádí %1 dvakrát</translation>
    </message>
    <message>
        <source>what %1 &quot;was&quot; must be a text or a number</source>
        <translation>co %1 &quot;was&quot;, musí být text nebo číslo</translation>
    </message>
    <message>
        <source>the &quot;was&quot; must be a JSON object keyed by record name</source>
        <translation>&quot;was&quot; musí být objekt JSON s klíči podle názvů záznamů</translation>
    </message>
    <message>
        <source>record name</source>
        <translation>názvu záznamu</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 nelze zapsat (%2)</translation>
    </message>
    <message>
        <source>standard output cannot take both %1 and %2; nothing was written</source>
        <translation>standardní výstup nemůže přijmout %1 i %2; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 is standard output, which cannot take both %2 and %3; nothing was written</source>
        <translation>%1 je standardní výstup, který nemůže přijmout %2 i %3; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 is a device or a socket, which is written neither as a file nor as a stream; nothing was written</source>
        <translation>%1 je zařízení nebo soket, do kterého se nezapisuje ani jako do souboru, ani jako do proudu; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 names %2 %3: writing %4 there would replace it; nothing was written</source>
        <translation>%1 označuje %2 %3: zápis %4 by jej nahradil; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 (%2) is in the way of %3: writing %4 replaces %5; nothing was written</source>
        <translation>%1 (%2) překáží %3: zápis %4 nahrazuje %5; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 would take both %2 and %3, one replacing the other; nothing was written</source>
        <translation>%1 by přijal %2 i %3 a jedno by nahradilo druhé; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 (%2) is in the way of the save of %3, which writes %4; nothing was written</source>
        <translation>%1 (%2) překáží uložení %3, které zapisuje %4; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>standard output is %1 %2: what the command writes there would change it; nothing was written</source>
        <translation>standardní výstup je %1 %2: co tam příkaz zapíše, by jej změnilo; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>standard output is %1, which %2 replaces: what the command writes there would be lost; nothing was written</source>
        <translation>standardní výstup je %1, který nahrazuje %2: co tam příkaz zapíše, by se ztratilo; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 %2 has been changed by another program since it was read; nothing was written</source>
        <translation>%1 %2 byl od přečtení změněn jiným programem; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1: %2; nothing was written</source>
        <translation>%1: %2; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>%1 could not be replaced (%2); nothing was written</source>
        <translation>%1 nebylo možné nahradit (%2); nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>neznámá volba %1</translation>
    </message>
    <message>
        <source>the option %1 takes no value</source>
        <translation>volba %1 nepřijímá žádnou hodnotu</translation>
    </message>
    <message>
        <source>the option %1 needs a value</source>
        <translation>volba %1 potřebuje hodnotu</translation>
    </message>
    <message>
        <source>the option %1 needs a value, and &quot;&quot; is none</source>
        <translation>volba %1 potřebuje hodnotu a &quot;&quot; žádná není</translation>
    </message>
    <message>
        <source>unknown code page %1 (auto%2)</source>
        <translation>neznámá kódová stránka %1 (auto%2)</translation>
    </message>
    <message>
        <source>unknown code page %1 in VELKORA_CODE_PAGE (auto%2)</source>
        <translation>neznámá kódová stránka %1 ve VELKORA_CODE_PAGE (auto%2)</translation>
    </message>
    <message>
        <source>standard output cannot be written (the console does not take it)</source>
        <translation>do standardního výstupu nelze zapisovat (konzole jej nepřijímá)</translation>
    </message>
    <message>
        <source>standard output cannot be written (%1)</source>
        <translation>do standardního výstupu nelze zapisovat (%1)</translation>
    </message>
    <message>
        <source>standard output cannot be written (the write failed)</source>
        <translation>do standardního výstupu nelze zapisovat (zápis selhal)</translation>
    </message>
    <message>
        <source>a game file cannot be read from standard input: name the file (a file named - as ./-)</source>
        <translation>soubor hry nelze číst ze standardního vstupu: zadejte název souboru (soubor jménem - jako ./-)</translation>
    </message>
    <message>
        <source>%1 is no vehicles, weapons or scene file (unknown file kind)</source>
        <translation>%1 není soubor vozidel, zbraní ani scény (neznámý druh souboru)</translation>
    </message>
    <message>
        <source>standard input cannot be read</source>
        <translation>standardní vstup nelze přečíst</translation>
    </message>
    <message>
        <source>standard input cannot be read (%1)</source>
        <translation>standardní vstup nelze přečíst (%1)</translation>
    </message>
    <message>
        <source>--notes is for the records of a vehicles or weapons file</source>
        <translation>--notes je určeno pro záznamy souboru vozidel nebo zbraní</translation>
    </message>
    <message>
        <source>the condition %1 cannot be read: %2</source>
        <translation>podmínku %1 nelze přečíst: %2</translation>
    </message>
    <message>
        <source>the formula %1 cannot be read: %2</source>
        <translation>vzorec %1 nelze přečíst: %2</translation>
    </message>
    <message>
        <source>the preset cannot be used: %1</source>
        <translation>šablonu nelze použít: %1</translation>
    </message>
    <message>
        <source>a working copy %1 cannot be made (%2)</source>
        <translation>pracovní kopii %1 nelze vytvořit (%2)</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was read</source>
        <translation>%1 byl od přečtení změněn jiným programem</translation>
    </message>
    <message>
        <source>%1 could not be saved</source>
        <translation>%1 nebylo možné uložit</translation>
    </message>
    <message>
        <source>%1; %2 is left as it was</source>
        <translation>%1; %2 zůstává, jak byl</translation>
    </message>
    <message>
        <source>it ends before vehicle %1 begins</source>
        <translation>končí dřív, než začne vozidlo %1</translation>
    </message>
    <message>
        <source>vehicle %1 is too short to hold a vehicle&apos;s values</source>
        <translation>vozidlo %1 je příliš krátké, aby pojalo hodnoty vozidla</translation>
    </message>
    <message>
        <source>vehicle %1 reaches past the end of the file</source>
        <translation>vozidlo %1 sahá za konec souboru</translation>
    </message>
    <message>
        <source>the logarithm of zero or a negative number</source>
        <translation>logaritmus nuly nebo záporného čísla</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a max that is no number</source>
        <translation>&quot;%1&quot; má max, které není číslo</translation>
    </message>
    <message>
        <source>%1 &quot;was&quot;</source>
        <translation>%1 &quot;was&quot;</translation>
    </message>
    <message>
        <source>the records of this file hold no numbers to test</source>
        <translation>záznamy tohoto souboru neobsahují žádná čísla k otestování</translation>
    </message>
    <message>
        <source>the name %1 is not unique in this file (records %2), so the patch cannot tell which record it means</source>
        <translation>název %1 není v tomto souboru jedinečný (záznamy %2), takže z opravy nelze poznat, který záznam myslí</translation>
    </message>
    <message>
        <source>the record gives no Index</source>
        <translation>záznam neuvádí Index</translation>
    </message>
    <message>
        <source>the Index %1 is no record index</source>
        <translation>Index %1 není index záznamu</translation>
    </message>
    <message>
        <source>there is no record %1 in this file (it holds none)</source>
        <translation>v tomto souboru není žádný záznam %1 (neobsahuje žádný)</translation>
    </message>
    <message>
        <source>there is no record %1 in this file (it holds records 0 to %2)</source>
        <translation>v tomto souboru není žádný záznam %1 (obsahuje záznamy 0 až %2)</translation>
    </message>
    <message>
        <source>record %1 has no script that the editor shows</source>
        <translation>záznam %1 nemá skript, který editor zobrazuje</translation>
    </message>
    <message>
        <source>the record gives no Name</source>
        <translation>záznam neuvádí Name</translation>
    </message>
    <message>
        <source>record %1 is named %2 in this file, not %3</source>
        <translation>záznam %1 se v tomto souboru jmenuje %2, ne %3</translation>
    </message>
    <message>
        <source>record %1 is given twice (also on line %2)</source>
        <translation>záznam %1 je uveden dvakrát (také na řádku %2)</translation>
    </message>
    <message>
        <source>%1 may be %2 (&quot;.&quot; between thousands, as a file with decimal commas writes them) or %3 (&quot;.&quot; as the decimal point): write %2 or %3 instead</source>
        <translation>%1 může být %2 („.“ mezi tisíci, jak je píše soubor s desetinnými čárkami) nebo %3 („.“ jako desetinná tečka): napište místo toho %2 nebo %3</translation>
    </message>
    <message>
        <source>%1 is what the file holds as the code page %2 reads it, and the game&apos;s text is read in %3 now: import the data in the code page it was exported in</source>
        <translation>%1 je to, co soubor obsahuje, jak to čte kódová stránka %2, a herní text se nyní čte v %3: importujte data v kódové stránce, ve které byla exportována</translation>
    </message>
    <message>
        <source>%1 looks like the UTF-8 text %2 read in the wrong character set (open the data as UTF-8)</source>
        <translation>%1 vypadá jako text UTF-8 %2 přečtený ve špatné znakové sadě (otevřete data jako UTF-8)</translation>
    </message>
    <message>
        <source>%1 where the file holds %2 looks like a spreadsheet&apos;s misreading (%3)</source>
        <translation>%1, kde soubor obsahuje %2, vypadá jako chybné načtení tabulkovým procesorem (%3)</translation>
    </message>
    <message>
        <source>record %1 has no name, so the editor cannot change it</source>
        <translation>záznam %1 nemá název, takže ho editor nemůže změnit</translation>
    </message>
    <message>
        <source>the values could not be applied: %1</source>
        <translation>hodnoty nešlo použít: %1</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together</source>
        <translation>%1 u %2 by skončilo jako %3, ne %4: záznamy stejného názvu se mění společně</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6</source>
        <translation>%1 u %2 by skončilo jako %3, ne %4: záznamy stejného názvu se mění společně a řádek %5 mění %6</translation>
    </message>
    <message>
        <source>%1 of %2 would end as %3, not %4: records of one name change together, and line %5 changes %6 to %7</source>
        <translation>%1 u %2 by skončilo jako %3, ne %4: záznamy stejného názvu se mění společně a řádek %5 mění %6 na %7</translation>
    </message>
    <message>
        <source>the folder holds both index.csv and index.json, and export writes one of them: remove the one that is not meant, or name the index file to import</source>
        <translation>složka obsahuje index.csv i index.json a export zapisuje jen jeden z nich: odstraňte ten, který není myšlen, nebo uveďte soubor rejstříku k importu</translation>
    </message>
    <message>
        <source>the folder holds no index.csv or index.json</source>
        <translation>složka neobsahuje index.csv ani index.json</translation>
    </message>
    <message>
        <source>the index file %1 cannot be read: it is a folder</source>
        <translation>soubor rejstříku %1 nelze přečíst: je to složka</translation>
    </message>
    <message>
        <source>the index file %1 cannot be read (%2)</source>
        <translation>soubor rejstříku %1 nelze přečíst (%2)</translation>
    </message>
    <message>
        <source>the CodePage %1 is no code page of game text</source>
        <translation>CodePage %1 není kódová stránka herního textu</translation>
    </message>
    <message>
        <source>the scripts were exported with the game&apos;s text in the code page %1, and it is read in %2 now: import them in %1</source>
        <translation>skripty byly exportovány s herním textem v kódové stránce %1 a nyní se čte v %2: importujte je v %1</translation>
    </message>
    <message>
        <source>the File %1 is no file name in the folder</source>
        <translation>File %1 není název souboru ve složce</translation>
    </message>
    <message>
        <source>the script file %1 cannot be read: it is a folder</source>
        <translation>soubor skriptu %1 nelze přečíst: je to složka</translation>
    </message>
    <message>
        <source>the script file %1 cannot be read (%2)</source>
        <translation>soubor skriptu %1 nelze přečíst (%2)</translation>
    </message>
    <message>
        <source>the script file %1 holds the character %2, which the game&apos;s 8-bit text cannot hold</source>
        <translation>soubor skriptu %1 obsahuje znak %2, který 8bitový text hry nedokáže uchovat</translation>
    </message>
    <message>
        <source>the script holds a NUL character (U+0000), which would end it in the editor and the game</source>
        <translation>skript obsahuje znak NUL (U+0000), který by ho v editoru i ve hře ukončil</translation>
    </message>
    <message>
        <source>the script would be shorter than %1 bytes, and so short a script is no longer read as a script</source>
        <translation>skript by byl kratší než %1 bajtů a tak krátký skript se už jako skript nečte</translation>
    </message>
    <message>
        <source>%1 is no value of this check box: %2 (checked) or %3 (not checked)</source>
        <translation>%1 není hodnota tohoto zaškrtávacího políčka: %2 (zaškrtnuto) nebo %3 (nezaškrtnuto)</translation>
    </message>
    <message>
        <source>%1 is out of range: %2 takes whole numbers from 0 to %3</source>
        <translation>%1 je mimo rozsah: %2 přijímá celá čísla od 0 do %3</translation>
    </message>
    <message>
        <source>%1 is longer than the %2 characters an Object holds</source>
        <translation>%1 je delší než %2 znaků, které pojme Object</translation>
    </message>
    <message>
        <source>%1 is no %2 name; the names are %3</source>
        <translation>%1 není název %2; názvy jsou %3</translation>
    </message>
    <message>
        <source>a save makes its journal %1 beside the file before it writes, and a folder of that name is in the way: move or rename that folder, then save again</source>
        <translation>uložení před zápisem vytváří vedle souboru deník %1, ale v cestě je složka toho jména: přesuňte nebo přejmenujte tu složku a pak uložte znovu</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>soubor nelze přečíst (%1)</translation>
    </message>
    <message>
        <source>the journal %1 of an earlier save is beside the file and cannot be removed (%2): remove it, then save again</source>
        <translation>deník %1 dřívějšího uložení leží vedle souboru a nelze ho odstranit (%2): odstraňte ho a pak uložte znovu</translation>
    </message>
    <message>
        <source>a save of this file that was stopped part-way has not been taken back yet (its journal %1 is beside the file): open the file again to have that save taken back, then make the changes again</source>
        <translation>uložení tohoto souboru, které se zastavilo v půli, ještě nebylo vráceno zpět (jeho deník %1 leží vedle souboru): otevřete soubor znovu, aby se to uložení vrátilo zpět, a pak změny proveďte znovu</translation>
    </message>
    <message>
        <source>the journal %1 of an earlier save that was stopped part-way is beside the file, but %2, so opening the file does not apply it: if the file is as it should be, move the journal away, then save again</source>
        <translation>deník %1 dřívějšího uložení, které se zastavilo v půli, leží vedle souboru, ale %2, takže ho otevření souboru nepoužije: je-li soubor takový, jaký má být, přesuňte deník jinam a pak uložte znovu</translation>
    </message>
    <message>
        <source>%1 is in the way of the journal a save makes beside the file, and nothing shows that Velkora made it for this file (%2): move it away, then save again</source>
        <translation>%1 překáží deníku, který uložení vytváří vedle souboru, a nic neukazuje, že ho Velkora vytvořila pro tento soubor (%2): přesuňte ho jinam a pak uložte znovu</translation>
    </message>
    <message>
        <source>%1 is negative, and the editor takes no negative numbers here</source>
        <translation>%1 je záporné a editor tu záporná čísla nepřijímá</translation>
    </message>
    <message>
        <source>%1 is too large for this value</source>
        <translation>%1 je pro tuto hodnotu příliš velké</translation>
    </message>
    <message>
        <source>%1 (record %2), %3: %4</source>
        <translation>%1 (záznam %2), %3: %4</translation>
    </message>
    <message>
        <source>the value %1 is no number to add to</source>
        <translation>hodnota %1 není číslo, ke kterému lze přičítat</translation>
    </message>
    <message>
        <source>the value %1 is no number to multiply</source>
        <translation>hodnota %1 není číslo, které lze násobit</translation>
    </message>
    <message>
        <source>the result %1 is too large for a value</source>
        <translation>výsledek %1 je pro hodnotu příliš velký</translation>
    </message>
    <message>
        <source>the condition has no value here (%1)</source>
        <translation>podmínka tu nemá hodnotu (%1)</translation>
    </message>
    <message>
        <source>the result %1</source>
        <translation>výsledek %1</translation>
    </message>
    <message>
        <source>the records named %1 change together, and this gives them different values (%2)</source>
        <translation>záznamy se jménem %1 se mění společně a tohle jim dává různé hodnoty (%2)</translation>
    </message>
    <message>
        <source>%1 in record %2</source>
        <translation>%1 v záznamu %2</translation>
    </message>
    <message>
        <source>the record&apos;s name is not changed by pasting</source>
        <translation>jméno záznamu se vložením nemění</translation>
    </message>
    <message>
        <source>velkora_%1.qm is in none of %2</source>
        <translation>velkora_%1.qm není v žádné z těchto složek: %2</translation>
    </message>
    <message>
        <source>The file is damaged: %1.</source>
        <translation>Soubor je poškozený: %1.</translation>
    </message>
    <message>
        <source>%1 It announces 1 vehicle, but none of them lies wholly inside the file, so none was loaded.</source>
        <translation>%1 Ohlašuje 1 vozidlo, ale žádné neleží celé uvnitř souboru, proto nebylo načteno žádné.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but none of them lies wholly inside the file, so none was loaded.</source>
        <translation>%1 Ohlašuje vozidla (%2), ale žádné z nich neleží celé uvnitř souboru, proto nebylo načteno žádné.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but only the first 1 lies wholly inside the file. Only that one was loaded, and the rest of the file will not be changed.</source>
        <translation>%1 Ohlašuje vozidla (%2), ale celé uvnitř souboru leží jen to první. Načteno bylo jen to a zbytek souboru se nezmění.</translation>
    </message>
    <message>
        <source>%1 It announces %2 vehicles, but only the first %3 lie wholly inside the file. Only those were loaded, and the rest of the file will not be changed.</source>
        <translation>%1 Ohlašuje vozidla (%2), ale celá uvnitř souboru leží jen první z nich (%3). Načtena byla jen ta a zbytek souboru se nezmění.</translation>
    </message>
    <message>
        <source>The file is shorter than a complete weapons file (%1 of %2 bytes).</source>
        <translation>Soubor je kratší než úplný soubor zbraní (%1 z %2 bajtů).</translation>
    </message>
    <message>
        <source>%1 Only the %2 records it holds completely are listed, and only they will be saved.</source>
        <translation>%1 Uvedeno je jen %2 záznamů, které obsahuje celé, a jen ty budou uloženy.</translation>
    </message>
    <message>
        <source>The file is being saved by another run of Velkora at this moment, so it was not read: open it again once that save is done.</source>
        <translation>Soubor právě ukládá jiná spuštěná Velkora, proto nebyl přečten: otevřete ho znovu, až to uložení skončí.</translation>
    </message>
    <message>
        <source>A save of this file was stopped part-way and has not been taken back, so the file may hold some of that save&apos;s values and not others: open it in the Velkora editor, or import or patch it with velkora-cli, to have that save taken back.</source>
        <translation>Uložení tohoto souboru se zastavilo v půli a nebylo vráceno zpět, takže soubor může obsahovat některé hodnoty toho uložení a jiné ne: otevřete ho v editoru Velkora nebo do něj importujte či na něj použijte opravu pomocí velkora-cli, aby se to uložení vrátilo zpět.</translation>
    </message>
    <message>
        <source>A save of this file was stopped part-way and could not be taken back now (%1), so the file may hold some of that save&apos;s values and not others: the journal %2 beside it keeps the values the file had, and opening the file again once it can be written takes that save back.</source>
        <translation>Uložení tohoto souboru se zastavilo v půli a teď ho nešlo vrátit zpět (%1), takže soubor může obsahovat některé hodnoty toho uložení a jiné ne: deník %2 vedle něj uchovává hodnoty, které soubor měl, a až do souboru půjde zapisovat, jeho nové otevření to uložení vrátí zpět.</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>soubor je jen pro čtení</translation>
    </message>
    <message>
        <source>The journal %1 of a save of this file that was stopped part-way is there, but %2, so it cannot be told whether the file holds some of that save&apos;s values and not others: it was not applied and is left where it is, and the file cannot be saved while it is there (if the file is as it should be, move the journal away).</source>
        <translation>Deník %1 uložení tohoto souboru, které se zastavilo v půli, tu je, ale %2, takže nelze říci, zda soubor obsahuje některé hodnoty toho uložení a jiné ne: nebyl použit a zůstává, kde je, a soubor nelze uložit, dokud tam je (je-li soubor takový, jaký má být, přesuňte deník jinam).</translation>
    </message>
    <message>
        <source>%1: a save of this file was stopped before it was complete (the program was ended, or the computer went off). It has been taken back: the file is as it was before that save.</source>
        <translation>%1: uložení tohoto souboru se zastavilo dřív, než bylo dokončeno (program byl ukončen nebo se počítač vypnul). Bylo vráceno zpět: soubor je takový, jaký byl před tím uložením.</translation>
    </message>
    <message>
        <source>%1 Left alone beside it, as nothing shows that Velkora made it for it: %2.</source>
        <translation>%1 Vedle něj ponecháno, jak je, protože nic neukazuje, že to Velkora pro něj vytvořila: %2.</translation>
    </message>
    <message>
        <source>%1 Left alone beside it, as nothing shows that Velkora made them for it: %2.</source>
        <translation>%1 Vedle něj ponecháno, jak je, protože nic neukazuje, že je Velkora pro něj vytvořila: %2.</translation>
    </message>
    <message>
        <source>%1: left alone beside the file, as nothing shows that Velkora made it for it: %2.</source>
        <translation>%1: vedle souboru ponecháno, jak je, protože nic neukazuje, že to Velkora pro něj vytvořila: %2.</translation>
    </message>
    <message>
        <source>%1: left alone beside the file, as nothing shows that Velkora made them for it: %2.</source>
        <translation>%1: vedle souboru ponecháno, jak je, protože nic neukazuje, že je Velkora pro něj vytvořila: %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>no save of this kind of file keeps a journal</source>
        <translation>žádné uložení tohoto druhu souboru nevede deník</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>nelze ho přečíst (%1)</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>je poškozený</translation>
    </message>
    <message>
        <source>it is the journal of another file</source>
        <translation>je to deník jiného souboru</translation>
    </message>
    <message>
        <source>it does not fit the file, which has been changed since</source>
        <translation>neodpovídá souboru, který se mezitím změnil</translation>
    </message>
    <message>
        <source>it has other names</source>
        <translation>má i jiná jména</translation>
    </message>
    <message>
        <source>it changed while it was looked at</source>
        <translation>změnil se během prohlížení</translation>
    </message>
    <message>
        <source>it is no mark of Velkora&apos;s</source>
        <translation>není to značka Velkory</translation>
    </message>
    <message>
        <source>it is the mark of another file</source>
        <translation>je to značka jiného souboru</translation>
    </message>
    <message>
        <source>looks like the UTF-8 text %1 read in the wrong character set</source>
        <translation>vypadá jako text UTF-8 %1 přečtený ve špatné znakové sadě</translation>
    </message>
    <message>
        <source>1000 times the old value: a &quot;.&quot; read as a thousands separator?</source>
        <translation>1000násobek staré hodnoty: „.“ přečtená jako oddělovač tisíců?</translation>
    </message>
    <message>
        <source>the old value divided by 1000: a thousands separator read as a decimal point?</source>
        <translation>stará hodnota vydělená 1000: oddělovač tisíců přečtený jako desetinná tečka?</translation>
    </message>
    <message>
        <source>the old value rounded to a whole number: a number format that shows fewer digits?</source>
        <translation>stará hodnota zaokrouhlená na celé číslo: formát čísla, který ukazuje méně číslic?</translation>
    </message>
    <message>
        <source>the old value rounded to 1 decimal: a number format that shows fewer digits?</source>
        <translation>stará hodnota zaokrouhlená na 1 desetinné místo: formát čísla, který ukazuje méně číslic?</translation>
    </message>
    <message>
        <source>the old value rounded to %1 decimals: a number format that shows fewer digits?</source>
        <translation>stará hodnota zaokrouhlená na desetinná místa (%1): formát čísla, který ukazuje méně číslic?</translation>
    </message>
    <message>
        <source>the old value rounded to 1 significant digit: a number format that shows fewer digits?</source>
        <translation>stará hodnota zaokrouhlená na 1 platnou číslici: formát čísla, který ukazuje méně číslic?</translation>
    </message>
    <message>
        <source>the old value rounded to %1 significant digits: a number format that shows fewer digits?</source>
        <translation>stará hodnota zaokrouhlená na platné číslice (%1): formát čísla, který ukazuje méně číslic?</translation>
    </message>
</context>
<context>
    <name>TBytesModel</name>
    <message>
        <source>uninterpreted</source>
        <translation>neinterpretováno</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) across the records</source>
        <translation>
            <numerusform>%n hodnota v záznamech</numerusform>
            <numerusform>%n hodnoty v záznamech</numerusform>
            <numerusform>%n hodnot v záznamech</numerusform>
        </translation>
    </message>
    <message>
        <source>Offset %1 (%2 in the file): %3</source>
        <translation>Posun %1 (%2 v souboru): %3</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1 or more values across the records</source>
        <translation>%1 či více hodnot v záznamech</translation>
    </message>
</context>
<context>
    <name>TBytesView</name>
    <message>
        <source>&amp;What varies</source>
        <translation>&amp;Co se mění</translation>
    </message>
    <message>
        <source>Colour each offset by how many values the records hold there, and mark what differs from the stock file</source>
        <translation>Obarvit každý posun podle počtu hodnot, které na něm záznamy mají, a označit, co se liší od původního souboru</translation>
    </message>
    <message>
        <source>Bytes of the record</source>
        <translation>Bajty záznamu</translation>
    </message>
    <message>
        <source>Fields of the record</source>
        <translation>Pole záznamu</translation>
    </message>
    <message>
        <source>The bytes at the cursor as %1</source>
        <translation>Bajty na kurzoru jako %1</translation>
    </message>
    <message>
        <source>No record is selected.</source>
        <translation>Není vybrán žádný záznam.</translation>
    </message>
    <message>
        <source>%1: %2 bytes at offset %3 of the file. The fields name %4 of the %5 bytes of a record (%6 %).</source>
        <translation>%1: %2 bajtů na posunu %3 souboru. Pole pojmenovávají %4 z %5 bajtů záznamu (%6 %).</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Posun</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Hodnoty</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>(uninterpreted)</source>
        <translation>(neinterpretováno)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 value.</source>
        <translation>„%1“ není hodnota typu %2.</translation>
    </message>
    <message>
        <source>Type of the bytes to name</source>
        <translation>Typ bajtů k pojmenování</translation>
    </message>
    <message>
        <source>&amp;Name...</source>
        <translation>&amp;Pojmenovat...</translation>
    </message>
    <message>
        <source>&amp;Open Notes...</source>
        <translation>&amp;Otevřít poznámky...</translation>
    </message>
    <message>
        <source>Save Notes &amp;As...</source>
        <translation>Uložit poznámky &amp;jako...</translation>
    </message>
    <message>
        <source>The notes were not read: %1</source>
        <translation>Poznámky nebyly načteny: %1</translation>
    </message>
    <message>
        <source>%1 (note)</source>
        <translation>%1 (poznámka)</translation>
    </message>
    <message>
        <source>Name the Bytes</source>
        <translation>Pojmenovat bajty</translation>
    </message>
    <message>
        <source>Name of the %1 at offset %2:</source>
        <translation>Název hodnoty %1 na posunu %2:</translation>
    </message>
    <message>
        <source>The bytes were not named: %1</source>
        <translation>Bajty nebyly pojmenovány: %1</translation>
    </message>
    <message>
        <source>The notes were not saved: %1</source>
        <translation>Poznámky nebyly uloženy: %1</translation>
    </message>
    <message>
        <source>Open Notes</source>
        <translation>Otevřít poznámky</translation>
    </message>
    <message>
        <source>Field notes (*.json);;All files (*)</source>
        <translation>Poznámky k polím (*.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Save Notes</source>
        <translation>Uložit poznámky</translation>
    </message>
    <message>
        <source>%1: %2 bytes at offset %3 of the file, as saved. They are shown, not edited, here.</source>
        <translation>%1: %2 bajtů na posunu %3 souboru, jak jsou uloženy. Zde se zobrazují, neupravují.</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Záznam %1</translation>
    </message>
</context>
<context>
    <name>TChangesReviewForm</name>
    <message>
        <source>Values That Would Change</source>
        <translation>Hodnoty, které by se změnily</translation>
    </message>
    <message>
        <source>Values that would change</source>
        <translation>Hodnoty, které by se změnily</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Stará</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nová</translation>
    </message>
    <message>
        <source>Looks like a misreading</source>
        <translation>Vypadá jako chybné čtení</translation>
    </message>
    <message>
        <source>%1 (record %2)</source>
        <translation>%1 (záznam %2)</translation>
    </message>
    <message>
        <source>&amp;Only the marked changes (%1)</source>
        <translation>&amp;Jen označené změny (%1)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Použít</translation>
    </message>
</context>
<context>
    <name>TChartPane</name>
    <message>
        <source>is not a number</source>
        <translation>není číslo</translation>
    </message>
    <message>
        <source>is infinite</source>
        <translation>je nekonečno</translation>
    </message>
    <message>
        <source>is negative</source>
        <translation>je záporné</translation>
    </message>
    <message>
        <source>is too large to draw</source>
        <translation>je příliš velké pro graf</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graf</translation>
    </message>
    <message>
        <source>Power band</source>
        <translation>Výkonové pásmo</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>Převody</translation>
    </message>
    <message>
        <source>What the chart shows</source>
        <translation>Co graf zobrazuje</translation>
    </message>
    <message>
        <source>T&amp;orque</source>
        <translation>&amp;Točivý moment</translation>
    </message>
    <message>
        <source>Torque from power and RPM: N·m = 9549 × kW / RPM</source>
        <translation>Točivý moment z výkonu a otáček: N·m = 9549 × kW / ot/min</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportovat...</translation>
    </message>
    <message>
        <source>Write the chart as a PNG picture</source>
        <translation>Zapsat graf jako obrázek PNG</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>Kopíro&amp;vat</translation>
    </message>
    <message>
        <source>Put the chart&apos;s picture and its points on the clipboard</source>
        <translation>Vložit obrázek grafu a jeho body do schránky</translation>
    </message>
    <message>
        <source>Chart of the selected records</source>
        <translation>Graf vybraných záznamů</translation>
    </message>
    <message>
        <source>Page Up and Page Down pick a point; the arrows move it.</source>
        <translation>Page Up a Page Down vyberou bod; šipky jím pohybují.</translation>
    </message>
    <message>
        <source>The file&apos;s points joined by straight lines: not the game&apos;s engine model.</source>
        <translation>Body ze souboru spojené úsečkami: nikoli model motoru hry.</translation>
    </message>
    <message>
        <source>%1, %2 = %3 %4: not drawn.</source>
        <translation>%1, %2 = %3 %4: nevykresleno.</translation>
    </message>
    <message>
        <source>%1: the points are out of order by %2, drawn in the file&apos;s order.</source>
        <translation>%1: body nejsou seřazeny podle %2, vykresleny v pořadí souboru.</translation>
    </message>
    <message>
        <source>N·m</source>
        <translation>N·m</translation>
    </message>
    <message>
        <source>%1 (stock)</source>
        <translation>%1 (původní)</translation>
    </message>
    <message>
        <source>%1 torque</source>
        <translation>%1 točivý moment</translation>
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
        <translation>Název</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Bod</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Exportovat graf</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>%1 is the file %2 read: the picture would replace it. Nothing was written.</source>
        <translation>%1 je načtený soubor %2: obrázek by jej nahradil. Nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 nelze zapsat (%2).</translation>
    </message>
    <message>
        <source>The first %1 of the %2 records selected are drawn.</source>
        <translation>Vykresleno je prvních %1 z %2 vybraných záznamů.</translation>
    </message>
</context>
<context>
    <name>TCodeEditor</name>
    <message>
        <source>Go to Rec&amp;ord	F12</source>
        <translation>Př&amp;ejít na záznam	F12</translation>
    </message>
    <message>
        <source>Find Usag&amp;es	Shift+F12</source>
        <translation>Najít &amp;použití	Shift+F12</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Hledat...	Ctrl+F</translation>
    </message>
    <message>
        <source>Rep&amp;lace...	Ctrl+H</source>
        <translation>Nahra&amp;dit...	Ctrl+H</translation>
    </message>
    <message>
        <source>&amp;Go to Line...	Ctrl+G</source>
        <translation>Přejít n&amp;a řádek...	Ctrl+G</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Přejít na řádek</translation>
    </message>
    <message>
        <source>Line number (1 - %1):</source>
        <translation>Číslo řádku (1 - %1):</translation>
    </message>
    <message>
        <source>Not a regular expression: %1</source>
        <translation>Není to regulární výraz: %1</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Žádné shody</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>Nahrazeno: %1</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Názvy</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Z&amp;novu</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
</context>
<context>
    <name>TCompareForm</name>
    <message>
        <source>(missing)</source>
        <translation>(chybí)</translation>
    </message>
    <message>
        <source>(present)</source>
        <translation>(je)</translation>
    </message>
    <message>
        <source>(%1 bytes)</source>
        <translation>(%1 bajtů)</translation>
    </message>
    <message>
        <source>Compare With - %1</source>
        <translation>Porovnat s - %1</translation>
    </message>
    <message>
        <source>This file: %1 (as the window holds it, unsaved changes included)
Other file: %2
%3 %4</source>
        <translation>Tento soubor: %1 (jak jej drží okno, včetně neuložených změn)
Druhý soubor: %2
%3 %4</translation>
    </message>
    <message>
        <source>value differs.</source>
        <translation>hodnota se liší.</translation>
    </message>
    <message>
        <source>values differ.</source>
        <translation>hodnot se liší.</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Rozdíly</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>This File</source>
        <translation>Tento soubor</translation>
    </message>
    <message>
        <source>Other File</source>
        <translation>Druhý soubor</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(bez názvu)</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>záznam %1</translation>
    </message>
    <message>
        <source>record %1 of the other file</source>
        <translation>záznam %1 druhého souboru</translation>
    </message>
    <message>
        <source>(whole record)</source>
        <translation>(celý záznam)</translation>
    </message>
</context>
<context>
    <name>TEditorCaptions</name>
    <message>
        <source>Vehicles Editor</source>
        <translation>Editor vozidel</translation>
    </message>
    <message>
        <source>Weapons Editor</source>
        <translation>Editor zbraní</translation>
    </message>
    <message>
        <source>Scene2 Editor</source>
        <translation>Editor Scene2</translation>
    </message>
</context>
<context>
    <name>TEditorWin</name>
    <message>
        <source>%1 divider</source>
        <translation>%1 – předěl</translation>
    </message>
    <message>
        <source>More buttons of %1</source>
        <translation>Další tlačítka: %1</translation>
    </message>
    <message>
        <source>Window tool bar</source>
        <translation>Panel nástrojů okna</translation>
    </message>
    <message>
        <source>Records and values</source>
        <translation>Záznamy a hodnoty</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>Show only the records whose name contains this text (Ctrl+F)</source>
        <translation>Zobrazit jen záznamy, jejichž název obsahuje tento text (Ctrl+F)</translation>
    </message>
    <message>
        <source>Filter records</source>
        <translation>Filtrovat záznamy</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Vymazat filtr</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Hodnoty</translation>
    </message>
    <message>
        <source>An empty value was not taken: %1.</source>
        <translation>Prázdná hodnota nebyla přijata: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not taken: %2.</source>
        <translation>„%1“ nebylo přijato: %2.</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since you last saved it</source>
        <translation>%1 byl od vašeho posledního uložení změněn jiným programem</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was opened</source>
        <translation>%1 byl od otevření změněn jiným programem</translation>
    </message>
    <message>
        <source>%1. Reload it and lose your changes?</source>
        <translation>%1. Načíst jej znovu a přijít o své změny?</translation>
    </message>
    <message>
        <source>Reload and Keep My Changes</source>
        <translation>Načíst znovu a ponechat mé změny</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Nothing was saved: %1.</source>
        <translation>Nic nebylo uloženo: %1.</translation>
    </message>
    <message>
        <source>Unable to Save Changes, Try saving again</source>
        <translation>Změny nelze uložit, zkuste uložit znovu</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Načíst zno&amp;vu</translation>
    </message>
    <message>
        <source>Load the file again as it is now on disk</source>
        <translation>Načíst soubor znovu tak, jak je teď na disku</translation>
    </message>
    <message>
        <source>Reload and &amp;Keep My Changes</source>
        <translation>Načíst znovu a ponechat &amp;mé změny</translation>
    </message>
    <message>
        <source>Load the file again as it is now on disk and apply your unsaved changes to it once more</source>
        <translation>Načíst soubor znovu tak, jak je teď na disku, a znovu na něj použít vaše neuložené změny</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>There is no backup of %1. Velkora makes one, next to the file, the first time it writes to the file after opening it.</source>
        <translation>Záloha souboru %1 neexistuje. Velkora ji vytvoří vedle souboru, když do něj po otevření poprvé zapisuje.</translation>
    </message>
    <message>
        <source>Put the backup %1 back in the place of %2? The file as it is now, and any changes you have not saved, will be lost.</source>
        <translation>Vrátit zálohu %1 na místo souboru %2? Soubor v současné podobě i všechny neuložené změny budou ztraceny.</translation>
    </message>
    <message>
        <source>The backup could not be put back (%1). %2 was not changed.</source>
        <translation>Zálohu nebylo možné vrátit (%1). %2 se nezměnil.</translation>
    </message>
    <message>
        <source>%1 cannot be read as it is now: %2

It was not reloaded, and the window keeps your changes.</source>
        <translation>%1 nelze v současné podobě přečíst: %2

Nebyl znovu načten a okno si ponechává vaše změny.</translation>
    </message>
    <message>
        <source>Your changes cannot be applied to %1 as it is now:
%2

It was not reloaded, and the window keeps your changes.</source>
        <translation>Vaše změny nelze použít na %1 v současné podobě:
%2

Nebyl znovu načten a okno si ponechává vaše změny.</translation>
    </message>
    <message>
        <source>These changes cannot be kept over the reload:
%1

Reload %2 and keep your other changes?</source>
        <translation>Tyto změny nelze při novém načtení ponechat:
%1

Načíst %2 znovu a ponechat ostatní změny?</translation>
    </message>
    <message>
        <source>%1, and these values were changed there as well as in this window, each to a value of its own. Choose the value to keep of each; nothing is written until you save.</source>
        <translation>%1 a tyto hodnoty byly změněny tam i v tomto okně, každá na jinou hodnotu. Vyberte, kterou hodnotu u každé ponechat; nic se nezapíše, dokud neuložíte.</translation>
    </message>
    <message>
        <source>Your changes could not be applied to %1 as it was reloaded:
%2</source>
        <translation>Vaše změny nebylo možné použít na znovu načtený soubor %1:
%2</translation>
    </message>
    <message>
        <source>%1 is read-only; nothing was written.</source>
        <translation>%1 je jen pro čtení; nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Podmínka</translation>
    </message>
    <message>
        <source>Show only the records whose values meet a condition, such as Weight &gt; 1500 &amp;&amp; RWD == 1</source>
        <translation>Zobrazit jen záznamy, jejichž hodnoty splňují podmínku, například Weight &gt; 1500 &amp;&amp; RWD == 1</translation>
    </message>
    <message>
        <source>Filter records by a condition</source>
        <translation>Filtrovat záznamy podle podmínky</translation>
    </message>
    <message>
        <source>Clear the condition</source>
        <translation>Vymazat podmínku</translation>
    </message>
    <message>
        <source>The condition cannot be read: %1</source>
        <translation>Podmínku nelze přečíst: %1</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 z %2 záznamů</translation>
    </message>
</context>
<context>
    <name>TFieldNames</name>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Hmotnost</translation>
    </message>
    <message>
        <source>HitPoints</source>
        <translation>Odolnost</translation>
    </message>
    <message>
        <source>DownForceFront</source>
        <translation>Přítlak vpředu</translation>
    </message>
    <message>
        <source>DownForceRear</source>
        <translation>Přítlak vzadu</translation>
    </message>
    <message>
        <source>PushFactor1</source>
        <translation>Činitel tlaku 1</translation>
    </message>
    <message>
        <source>PushFactor2</source>
        <translation>Činitel tlaku 2</translation>
    </message>
    <message>
        <source>Gears</source>
        <translation>Převody</translation>
    </message>
    <message>
        <source>GearFactor</source>
        <translation>Činitel převodů</translation>
    </message>
    <message>
        <source>GearSpeedFactor</source>
        <translation>Rychlost převodů</translation>
    </message>
    <message>
        <source>ShiftDelayTicks</source>
        <translation>Prodleva řazení</translation>
    </message>
    <message>
        <source>FirstGearLength</source>
        <translation>Délka 1. převodu</translation>
    </message>
    <message>
        <source>SecondGearLength</source>
        <translation>Délka 2. převodu</translation>
    </message>
    <message>
        <source>ThirdGearLength</source>
        <translation>Délka 3. převodu</translation>
    </message>
    <message>
        <source>FourthGearLength</source>
        <translation>Délka 4. převodu</translation>
    </message>
    <message>
        <source>RWD</source>
        <translation>Zadní pohon</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>Přední pohon</translation>
    </message>
    <message>
        <source>MaxPower</source>
        <translation>Max. výkon</translation>
    </message>
    <message>
        <source>MaxSpeedKMH</source>
        <translation>Max. rychlost km/h</translation>
    </message>
    <message>
        <source>RedLineRPM</source>
        <translation>Červená zóna ot.</translation>
    </message>
    <message>
        <source>MaxRPM</source>
        <translation>Max. otáčky</translation>
    </message>
    <message>
        <source>IdleRPM</source>
        <translation>Volnoběžné ot.</translation>
    </message>
    <message>
        <source>PowerBandPeakRPM</source>
        <translation>Ot. max. výkonu</translation>
    </message>
    <message>
        <source>PowerBandKwHi</source>
        <translation>Pásmo kW horní</translation>
    </message>
    <message>
        <source>PowerBandKwLo</source>
        <translation>Pásmo kW dolní</translation>
    </message>
    <message>
        <source>PowerBandRPMHi</source>
        <translation>Pásmo ot. horní</translation>
    </message>
    <message>
        <source>PowerBandRPMLo</source>
        <translation>Pásmo ot. dolní</translation>
    </message>
    <message>
        <source>SpeedModifier</source>
        <translation>Úprava rychlosti</translation>
    </message>
    <message>
        <source>CenterOfGravity</source>
        <translation>Těžiště</translation>
    </message>
    <message>
        <source>RearWheelSlip</source>
        <translation>Prokluz zadních kol</translation>
    </message>
    <message>
        <source>FourWheelTurning</source>
        <translation>Řízení všech kol</translation>
    </message>
    <message>
        <source>Roof</source>
        <translation>Střecha</translation>
    </message>
    <message>
        <source>RecordLength</source>
        <translation>Délka záznamu</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>RoundsPerClip</source>
        <translation>Nábojů v zásobníku</translation>
    </message>
    <message>
        <source>TotalRounds</source>
        <translation>Nábojů celkem</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Dostřel</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Poškození</translation>
    </message>
    <message>
        <source>BurstRateMS</source>
        <translation>Kadence (ms)</translation>
    </message>
    <message>
        <source>ReloadRateMS</source>
        <translation>Přebíjení (ms)</translation>
    </message>
    <message>
        <source>RecoilStyle</source>
        <translation>Druh zpětného rázu</translation>
    </message>
    <message>
        <source>SoundType</source>
        <translation>Druh zvuku</translation>
    </message>
    <message>
        <source>HoldingType</source>
        <translation>Způsob držení</translation>
    </message>
    <message>
        <source>ObjectLength</source>
        <translation>Délka objektu</translation>
    </message>
    <message>
        <source>ObjectPos</source>
        <translation>Pozice objektu</translation>
    </message>
    <message>
        <source>HasScript</source>
        <translation>Má skript</translation>
    </message>
    <message>
        <source>ScriptLength</source>
        <translation>Délka skriptu</translation>
    </message>
    <message>
        <source>ScriptLengthPos</source>
        <translation>Pozice délky skriptu</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Vymazat hledaný text</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Předchozí shoda (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Další shoda (Enter)</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Zavřít (Escape)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Nahradit čím</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>Nahra&amp;dit</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Nahradit &amp;vše</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Rozlišovat veli&amp;kost písmen</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regu&amp;lární výraz</translation>
    </message>
    <message>
        <source>Whole w&amp;ord</source>
        <translation>&amp;Celá slova</translation>
    </message>
</context>
<context>
    <name>TFindPane</name>
    <message>
        <source>&lt;b&gt;Find Value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Najít hodnotu&lt;/b&gt;</translation>
    </message>
    <message>
        <source>equal to</source>
        <translation>rovné</translation>
    </message>
    <message>
        <source>within</source>
        <translation>v rozsahu</translation>
    </message>
    <message>
        <source>differing from the stock file&apos;s by more than</source>
        <translation>lišící se od původního souboru o více než</translation>
    </message>
    <message>
        <source>Find the values</source>
        <translation>Najít hodnoty</translation>
    </message>
    <message>
        <source>and</source>
        <translation>a</translation>
    </message>
    <message>
        <source>The range&apos;s other end</source>
        <translation>Druhý konec rozsahu</translation>
    </message>
    <message>
        <source>in fields named</source>
        <translation>v polích s názvem</translation>
    </message>
    <message>
        <source>any</source>
        <translation>libovolné</translation>
    </message>
    <message>
        <source>Only the fields whose names contain</source>
        <translation>Jen pole, jejichž název obsahuje</translation>
    </message>
    <message>
        <source>Only the fields whose names contain this text (letter case ignored); empty for all</source>
        <translation>Jen pole, jejichž název obsahuje tento text (bez ohledu na velikost písmen); prázdné pro všechna</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Najít</translation>
    </message>
    <message>
        <source>Close the pane of values found</source>
        <translation>Zavřít panel nalezených hodnot</translation>
    </message>
    <message>
        <source>Close Find Value</source>
        <translation>Zavřít hledání hodnot</translation>
    </message>
    <message>
        <source>Values found</source>
        <translation>Nalezené hodnoty</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Stock file&apos;s value</source>
        <translation>Hodnota původního souboru</translation>
    </message>
    <message>
        <source>from</source>
        <translation>od</translation>
    </message>
    <message>
        <source>The range&apos;s first end</source>
        <translation>První konec rozsahu</translation>
    </message>
    <message>
        <source>to</source>
        <translation>do</translation>
    </message>
    <message>
        <source>amount</source>
        <translation>rozdíl</translation>
    </message>
    <message>
        <source>The difference from the stock file&apos;s value</source>
        <translation>Rozdíl od hodnoty původního souboru</translation>
    </message>
    <message>
        <source>value</source>
        <translation>hodnota</translation>
    </message>
    <message>
        <source>The value to find</source>
        <translation>Hledaná hodnota</translation>
    </message>
    <message>
        <source>No value found</source>
        <translation>Žádná hodnota nenalezena</translation>
    </message>
    <message>
        <source>1 value found</source>
        <translation>Nalezena 1 hodnota</translation>
    </message>
    <message>
        <source>%1 values found</source>
        <translation>Nalezeno hodnot: %1</translation>
    </message>
</context>
<context>
    <name>TFindView</name>
    <message>
        <source>Give both ends of the range as numbers, with &quot;.&quot; as the decimal point.</source>
        <translation>Zadejte oba konce rozsahu jako čísla, s „.“ jako desetinnou tečkou.</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Nejprve soubor porovnejte s původním souborem (Soubor &gt; Porovnat s původním...).</translation>
    </message>
    <message>
        <source>Give the difference as a number, 0 or more, with &quot;.&quot; as the decimal point.</source>
        <translation>Zadejte rozdíl jako číslo 0 nebo větší, s „.“ jako desetinnou tečkou.</translation>
    </message>
    <message>
        <source>Give the value to find.</source>
        <translation>Zadejte hledanou hodnotu.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&lt;html&gt;&lt;body link=&quot;#FFFFCC&quot; text=&quot;#FFFFFF&quot; bgcolor=&quot;#000000&quot;&gt;&lt;p&gt;&amp;nbsp;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Velkora (Game Value Editor)&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Version $VERSION_NUMBER$&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Written By: &lt;a href=&quot;mailto:team@velkora.example.org&quot;&gt;The Velkora Team&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Special Thanks To:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;The People at &lt;a href=&quot;https://www.qt.io&quot;&gt;The Qt Project&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body link=&quot;#FFFFCC&quot; text=&quot;#FFFFFF&quot; bgcolor=&quot;#000000&quot;&gt;&lt;p&gt;&amp;nbsp;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Velkora (editor hodnot hry)&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;b&gt;Verze $VERSION_NUMBER$&lt;/b&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Napsali: &lt;a href=&quot;mailto:team@velkora.example.org&quot;&gt;The Velkora Team&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Zvláštní poděkování:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Lidem z &lt;a href=&quot;https://www.qt.io&quot;&gt;The Qt Project&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Revert to Backup...</source>
        <translation>Vrátit ze zálohy...</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>&amp;Předvolby...</translation>
    </message>
    <message>
        <source>Whether the active window has unsaved changes</source>
        <translation>Zda má aktivní okno neuložené změny</translation>
    </message>
    <message>
        <source>Mer&amp;ge Mods...</source>
        <translation>Sloučit mó&amp;dy...</translation>
    </message>
    <message>
        <source>Open|Open a file</source>
        <translation>Otevřít|Otevřít soubor</translation>
    </message>
    <message>
        <source>Save|Save current file</source>
        <translation>Uložit|Uložit aktuální soubor</translation>
    </message>
    <message>
        <source>Close|Close current file</source>
        <translation>Zavřít|Zavřít aktuální soubor</translation>
    </message>
    <message>
        <source>Revert to Backup|Put back the copy of the file made before Velkora first wrote to it</source>
        <translation>Vrátit ze zálohy|Vrátit kopii souboru pořízenou předtím, než do něj Velkora poprvé zapsala</translation>
    </message>
    <message>
        <source>Exit|Exit application</source>
        <translation>Konec|Ukončit aplikaci</translation>
    </message>
    <message>
        <source>Merge Mods|Merge several mods of one stock file, value by value</source>
        <translation>Sloučit módy|Sloučit několik módů jednoho původního souboru, hodnotu po hodnotě</translation>
    </message>
    <message>
        <source>Undo|Undoes the last change</source>
        <translation>Zpět|Vrátí poslední změnu</translation>
    </message>
    <message>
        <source>Redo|Redoes the last undone change</source>
        <translation>Znovu|Znovu provede poslední vrácenou změnu</translation>
    </message>
    <message>
        <source>Cut|Cuts the selection and puts it on the Clipboard</source>
        <translation>Vyjmout|Vyjme výběr a vloží jej do schránky</translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Kopírovat|Zkopíruje výběr do schránky</translation>
    </message>
    <message>
        <source>Paste|Inserts Clipboard contents</source>
        <translation>Vložit|Vloží obsah schránky</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Kaskáda</translation>
    </message>
    <message>
        <source>Tile Horizontally</source>
        <translation>Dlaždice vodorovně</translation>
    </message>
    <message>
        <source>Tile Vertically</source>
        <translation>Dlaždice svisle</translation>
    </message>
    <message>
        <source>Arrange All</source>
        <translation>Uspořádat vše</translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation>Minimalizovat vše</translation>
    </message>
    <message>
        <source>About|Displays program information, version number, and copyright</source>
        <translation>O programu|Zobrazí informace o programu, číslo verze a autorská práva</translation>
    </message>
    <message>
        <source>Preferences|Whether to ask about unsaved changes, when Save is enabled, and the code page of the game&apos;s text</source>
        <translation>Předvolby|Zda se ptát na neuložené změny, kdy je Uložit dostupné, a kódová stránka textu hry</translation>
    </message>
    <message>
        <source>Website - %1</source>
        <translation>Web - %1</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Hlavní panel nástrojů</translation>
    </message>
    <message>
        <source>Close and Exit discard unsaved changes unless Edit &gt; Preferences... says to ask.</source>
        <translation>Zavřít a Konec zahodí neuložené změny, pokud v Úpravy &gt; Předvolby... není nastaveno se ptát.</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Předvolby...</translation>
    </message>
    <message>
        <source>Choose whether to ask about unsaved changes</source>
        <translation>Zvolte, zda se ptát na neuložené změny</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Save them?</source>
        <translation>%1 má neuložené změny. Uložit je?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Open Scene, Vehicle, Weapon File</source>
        <translation>Otevřít soubor scény, vozidel nebo zbraní</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>je to složka</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>takový soubor neexistuje</translation>
    </message>
    <message>
        <source>it cannot be opened for reading</source>
        <translation>nelze jej otevřít pro čtení</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>je prázdný</translation>
    </message>
    <message>
        <source>it is too short (%1 %2; a game file has at least 4)</source>
        <translation>je příliš krátký (%1 %2; soubor hry má alespoň 4)</translation>
    </message>
    <message>
        <source>byte</source>
        <translation>bajt</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bajty</translation>
    </message>
    <message>
        <source>it does not begin as a vehicles, weapons or scene file does (its first bytes are %1)</source>
        <translation>nezačíná jako soubor vozidel, zbraní nebo scény (jeho první bajty jsou %1)</translation>
    </message>
    <message>
        <source>Unknown File Type

%1: %2.</source>
        <translation>Neznámý typ souboru

%1: %2.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Neuložené změny</translation>
    </message>
    <message>
        <source>No unsaved changes</source>
        <translation>Žádné neuložené změny</translation>
    </message>
    <message>
        <source>Not saved: Save is enabled when the File menu opens. Choose File &gt; Save, or turn on &quot;Keep Save in step with the active window&quot; in Edit &gt; Preferences.</source>
        <translation>Neuloženo: Uložit se zpřístupní při otevření nabídky Soubor. Zvolte Soubor &gt; Uložit, nebo zapněte „Udržovat Uložit v souladu s aktivním oknem“ v Úpravy &gt; Předvolby.</translation>
    </message>
    <message>
        <source>About Velkora</source>
        <translation>O programu Velkora</translation>
    </message>
</context>
<context>
    <name>TMergeForm</name>
    <message>
        <source>Change Patch (*.json)</source>
        <translation>Oprava (*.json)</translation>
    </message>
    <message>
        <source>Merge Mods</source>
        <translation>Sloučit módy</translation>
    </message>
    <message>
        <source>&amp;Stock file:</source>
        <translation>&amp;Původní soubor:</translation>
    </message>
    <message>
        <source>Stock file</source>
        <translation>Původní soubor</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>P&amp;rocházet...</translation>
    </message>
    <message>
        <source>Browse for the stock file</source>
        <translation>Vyhledat původní soubor</translation>
    </message>
    <message>
        <source>Mods, in &amp;load order
(the last one goes over the others):</source>
        <translation>Módy v pořadí načí&amp;tání
(poslední přepíše ostatní):</translation>
    </message>
    <message>
        <source>Mods in load order</source>
        <translation>Módy v pořadí načítání</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Přid&amp;at...</translation>
    </message>
    <message>
        <source>Add mods</source>
        <translation>Přidat módy</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Odebrat</translation>
    </message>
    <message>
        <source>Remove the selected mod</source>
        <translation>Odebrat vybraný mód</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Posunout &amp;nahoru</translation>
    </message>
    <message>
        <source>Move the selected mod up (Ctrl+Up)</source>
        <translation>Posunout vybraný mód nahoru (Ctrl+Nahoru)</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Posunout &amp;dolů</translation>
    </message>
    <message>
        <source>Move the selected mod down (Ctrl+Down)</source>
        <translation>Posunout vybraný mód dolů (Ctrl+Dolů)</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Sloučit</translation>
    </message>
    <message>
        <source>Merge the mods</source>
        <translation>Sloučit módy</translation>
    </message>
    <message>
        <source>Only &amp;conflicts</source>
        <translation>Jen &amp;konflikty</translation>
    </message>
    <message>
        <source>Show only conflicts</source>
        <translation>Zobrazit jen konflikty</translation>
    </message>
    <message>
        <source>R&amp;ecord:</source>
        <translation>Zá&amp;znam:</translation>
    </message>
    <message>
        <source>Show the records whose name holds</source>
        <translation>Zobrazit záznamy, jejichž název obsahuje</translation>
    </message>
    <message>
        <source>Clear the record filter</source>
        <translation>Vymazat filtr záznamů</translation>
    </message>
    <message>
        <source>&amp;Previous Conflict</source>
        <translation>Př&amp;edchozí konflikt</translation>
    </message>
    <message>
        <source>Previous conflict (Shift+F8)</source>
        <translation>Předchozí konflikt (Shift+F8)</translation>
    </message>
    <message>
        <source>&amp;Next Conflict</source>
        <translation>Da&amp;lší konflikt</translation>
    </message>
    <message>
        <source>Next conflict (F8)</source>
        <translation>Další konflikt (F8)</translation>
    </message>
    <message>
        <source>Values the mods change</source>
        <translation>Hodnoty, které módy mění</translation>
    </message>
    <message>
        <source>The stock value and the chosen cell&apos;s</source>
        <translation>Původní hodnota a hodnota vybrané buňky</translation>
    </message>
    <message>
        <source>The stock value</source>
        <translation>Původní hodnota</translation>
    </message>
    <message>
        <source>The chosen cell&apos;s whole value</source>
        <translation>Celá hodnota vybrané buňky</translation>
    </message>
    <message>
        <source>Values and the chosen one</source>
        <translation>Hodnoty a ta vybraná</translation>
    </message>
    <message>
        <source>&amp;Open Result...</source>
        <translation>Otevřít &amp;výsledek...</translation>
    </message>
    <message>
        <source>Save the merged file and open it</source>
        <translation>Uložit sloučený soubor a otevřít jej</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>changed by one mod</source>
        <translation>změněno jedním módem</translation>
    </message>
    <message>
        <source>agreed or merged</source>
        <translation>shodné nebo sloučené</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>konflikt</translation>
    </message>
    <message>
        <source>resolved</source>
        <translation>vyřešeno</translation>
    </message>
    <message>
        <source>Enter, Space or a double click takes a cell&apos;s value (Result: the merge&apos;s own); bold: the value taken.</source>
        <translation>Enter, mezerník nebo dvojklik převezme hodnotu buňky (Výsledek: hodnotu sloučení); tučně: převzatá hodnota.</translation>
    </message>
    <message>
        <source>Stock File</source>
        <translation>Původní soubor</translation>
    </message>
    <message>
        <source>Add Mods</source>
        <translation>Přidat módy</translation>
    </message>
    <message>
        <source>Choose the stock file and the mods, then Merge.</source>
        <translation>Vyberte původní soubor a módy, pak Sloučit.</translation>
    </message>
    <message>
        <source>Choose the stock file and at least one mod first.</source>
        <translation>Nejprve vyberte původní soubor a alespoň jeden mód.</translation>
    </message>
    <message>
        <source>The mods change no value of the stock file.</source>
        <translation>Módy nemění žádnou hodnotu původního souboru.</translation>
    </message>
    <message>
        <source>%1 %2 changed by the mods, %3 %4 (%5 unresolved)</source>
        <translation>Módy změnily: %1 %2, %3 %4 (nevyřešeno: %5)</translation>
    </message>
    <message>
        <source>value</source>
        <translation>hodnota</translation>
    </message>
    <message>
        <source>values</source>
        <translation>hodnot</translation>
    </message>
    <message>
        <source>conflicts</source>
        <translation>konfliktů</translation>
    </message>
    <message>
        <source>; %1 %2 that the stock file lacks left out</source>
        <translation>; vynecháno: %1 %2, které původní soubor nemá</translation>
    </message>
    <message>
        <source>record of a mod</source>
        <translation>záznam módu</translation>
    </message>
    <message>
        <source>records of the mods</source>
        <translation>záznamů módů</translation>
    </message>
    <message>
        <source>1 conflict is not resolved yet: take a value for each (F8 goes to the next conflict).</source>
        <translation>1 konflikt ještě není vyřešen: převezměte pro každý hodnotu (F8 přejde na další konflikt).</translation>
    </message>
    <message>
        <source>%1 conflicts are not resolved yet: take a value for each (F8 goes to the next conflict).</source>
        <translation>Nevyřešené konflikty: %1. Převezměte pro každý hodnotu (F8 přejde na další konflikt).</translation>
    </message>
    <message>
        <source>Save Merged File As</source>
        <translation>Uložit sloučený soubor jako</translation>
    </message>
    <message>
        <source>;;All files (*)</source>
        <translation>;;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>The merged file cannot take the place of the stock file or of a mod it is made of: choose another name.</source>
        <translation>Sloučený soubor nemůže nahradit původní soubor ani mód, ze kterého vznikl: zvolte jiný název.</translation>
    </message>
    <message>
        <source>%1 is open in a window: close it first, or choose another name.</source>
        <translation>%1 je otevřen v okně: nejprve jej zavřete, nebo zvolte jiný název.</translation>
    </message>
    <message>
        <source>%1 is left as it was: its backup could not be made (%2).</source>
        <translation>%1 zůstal beze změny: jeho zálohu nebylo možné vytvořit (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2).</source>
        <translation>%1 nelze zapsat (%2).</translation>
    </message>
    <message>
        <source>The merged values could not be put into the window: %1</source>
        <translation>Sloučené hodnoty nebylo možné vložit do okna: %1</translation>
    </message>
</context>
<context>
    <name>TMergeModel</name>
    <message>
        <source>changed, chosen</source>
        <translation>změněno, vybráno</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>změněno</translation>
    </message>
    <message>
        <source>agreed, chosen</source>
        <translation>shodné, vybráno</translation>
    </message>
    <message>
        <source>agreed</source>
        <translation>shodné</translation>
    </message>
    <message>
        <source>merged, chosen</source>
        <translation>sloučeno, vybráno</translation>
    </message>
    <message>
        <source>merged line by line</source>
        <translation>sloučeno po řádcích</translation>
    </message>
    <message>
        <source>conflict, resolved</source>
        <translation>konflikt, vyřešen</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>konflikt</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(bez názvu)</translation>
    </message>
    <message>
        <source>(no record)</source>
        <translation>(bez záznamu)</translation>
    </message>
    <message>
        <source>(unresolved)</source>
        <translation>(nevyřešeno)</translation>
    </message>
    <message>
        <source>%1, taken</source>
        <translation>%1, převzato</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>záznam %1</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Původní</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Výsledek</translation>
    </message>
</context>
<context>
    <name>TPlotWindow</name>
    <message>
        <source>Plot Columns</source>
        <translation>Vykreslit sloupce</translation>
    </message>
    <message>
        <source>&amp;Across:</source>
        <translation>&amp;Vodorovně:</translation>
    </message>
    <message>
        <source>&amp;Up:</source>
        <translation>&amp;Svisle:</translation>
    </message>
    <message>
        <source>Scatter of the records</source>
        <translation>Bodový graf záznamů</translation>
    </message>
    <message>
        <source>%1: %2 = %3, %4 = %5</source>
        <translation>%1: %2 = %3, %4 = %5</translation>
    </message>
    <message>
        <source>Records not drawn, a value being no number, infinite or too large: %1</source>
        <translation>Nevykreslené záznamy (hodnota není číslo, je nekonečná nebo příliš velká): %1</translation>
    </message>
    <message>
        <source>Each line runs from a record&apos;s position in the stock file to its position now.</source>
        <translation>Každá čára vede od polohy záznamu v původním souboru k jeho nynější poloze.</translation>
    </message>
</context>
<context>
    <name>TPreferencesForm</name>
    <message>
        <source>&amp;Theme:</source>
        <translation>&amp;Motiv:</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Systém</translation>
    </message>
    <message>
        <source>The language of the windows: your desktop&apos;s when Velkora has it, else English</source>
        <translation>Jazyk oken: jazyk vašeho prostředí, pokud jej Velkora má, jinak angličtina</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Jazyk:</translation>
    </message>
    <message>
        <source>A new language shows at the next start.</source>
        <translation>Nový jazyk se projeví při příštím spuštění.</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>thajština</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>střední Evropa</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>cyrilice</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>západní Evropa</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>řečtina</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>turečtina</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>hebrejština</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>arabština</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>pobaltské jazyky</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>vietnamština</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Předvolby</translation>
    </message>
    <message>
        <source>&amp;Ask whether to save when a window with unsaved changes closes</source>
        <translation>&amp;Ptát se na uložení při zavírání okna s neuloženými změnami</translation>
    </message>
    <message>
        <source>Closing a window or exiting asks Save, Discard or Cancel for each window with unsaved changes; without it, unsaved changes are discarded</source>
        <translation>Zavření okna nebo ukončení se u každého okna s neuloženými změnami zeptá Uložit, Zahodit nebo Zrušit; bez toho se neuložené změny zahodí</translation>
    </message>
    <message>
        <source>&amp;Keep Save in step with the active window</source>
        <translation>&amp;Udržovat Uložit v souladu s aktivním oknem</translation>
    </message>
    <message>
        <source>Save and Ctrl+S work as soon as the active window has unsaved changes; without it, they follow the window as it was when the File menu last opened</source>
        <translation>Uložit a Ctrl+S fungují, jakmile má aktivní okno neuložené změny; bez toho se řídí stavem okna při posledním otevření nabídky Soubor</translation>
    </message>
    <message>
        <source>The code page in which the game keeps its text: names and texts are shown, edited, exported and imported in it. Automatic is the system&apos;s ANSI code page on Windows, elsewhere the one of your language</source>
        <translation>Kódová stránka, ve které hra ukládá svůj text: v ní se názvy a texty zobrazují, upravují, exportují a importují. Automaticky je ve Windows systémová kódová stránka ANSI, jinde ta, která odpovídá vašemu jazyku</translation>
    </message>
    <message>
        <source>Automatic: %1</source>
        <translation>Automaticky: %1</translation>
    </message>
    <message>
        <source>&amp;Game text:</source>
        <translation>&amp;Text hry:</translation>
    </message>
    <message>
        <source>Close the open files to change the code page of the game&apos;s text.</source>
        <translation>Chcete-li změnit kódovou stránku textu hry, zavřete otevřené soubory.</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Světlý</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Tmavý</translation>
    </message>
    <message>
        <source>The colours of the windows: the desktop&apos;s, or light or dark ones of the program&apos;s own</source>
        <translation>Barvy oken: barvy prostředí, nebo vlastní světlé či tmavé barvy programu</translation>
    </message>
</context>
<context>
    <name>TProblemsPane</name>
    <message>
        <source>&lt;b&gt;Problems&lt;/b&gt;</source>
        <translation>&lt;b&gt;Problémy&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&amp;Margin beyond the stock file&apos;s range:</source>
        <translation>&amp;Tolerance mimo rozsah původního souboru:</translation>
    </message>
    <message>
        <source>Margin beyond the stock file&apos;s range, in percent</source>
        <translation>Tolerance mimo rozsah původního souboru v procentech</translation>
    </message>
    <message>
        <source>How far a value may lie beyond the range the stock file spans, in percent of the range&apos;s ends</source>
        <translation>Jak daleko smí hodnota ležet mimo rozsah původního souboru, v procentech krajních hodnot rozsahu</translation>
    </message>
    <message>
        <source>Close the Problems pane</source>
        <translation>Zavřít panel Problémy</translation>
    </message>
    <message>
        <source>Close Problems</source>
        <translation>Zavřít Problémy</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problémy</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problém</translation>
    </message>
    <message>
        <source>No checks: compare with the stock file (File &gt; Compare With Stock...) or load a rules file (File &gt; Load Rules...)</source>
        <translation>Žádné kontroly: porovnejte s původním souborem (Soubor &gt; Porovnat s původním...) nebo načtěte soubor pravidel (Soubor &gt; Načíst pravidla...)</translation>
    </message>
    <message>
        <source>No value lies outside the checks</source>
        <translation>Žádná hodnota neleží mimo kontroly</translation>
    </message>
    <message>
        <source>1 value lies outside the checks</source>
        <translation>1 hodnota leží mimo kontroly</translation>
    </message>
    <message>
        <source>%1 values lie outside the checks</source>
        <translation>Hodnoty mimo kontroly: %1</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Čekání</translation>
    </message>
</context>
<context>
    <name>TProgressTitles</name>
    <message>
        <source>Building Tree</source>
        <translation>Sestavování stromu</translation>
    </message>
    <message>
        <source>Reading Objects</source>
        <translation>Čtení objektů</translation>
    </message>
    <message>
        <source>Saving Objects</source>
        <translation>Ukládání objektů</translation>
    </message>
    <message>
        <source>Saving Changes</source>
        <translation>Ukládání změn</translation>
    </message>
    <message>
        <source>Saving Vehicle Objects</source>
        <translation>Ukládání vozidel</translation>
    </message>
    <message>
        <source>Saving Weapon Objects</source>
        <translation>Ukládání zbraní</translation>
    </message>
    <message>
        <source>Copying Vehicle Object</source>
        <translation>Kopírování vozidla</translation>
    </message>
</context>
<context>
    <name>TRecordActions</name>
    <message>
        <source>No values would change.</source>
        <translation>Žádná hodnota by se nezměnila.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
... a dalších %1</translation>
    </message>
    <message>
        <source>%1 cannot be changed so:</source>
        <translation>%1 takto změnit nelze:</translation>
    </message>
    <message>
        <source>value</source>
        <translation>hodnota</translation>
    </message>
    <message>
        <source>values</source>
        <translation>hodnot</translation>
    </message>
    <message>
        <source>

Nothing was changed.</source>
        <translation>

Nic nebylo změněno.</translation>
    </message>
    <message>
        <source>

Change the other %1?</source>
        <translation>

Změnit ostatní (%1)?</translation>
    </message>
    <message>
        <source>The records of a scene are scripts, which are changed in the script editor.</source>
        <translation>Záznamy scény jsou skripty, které se mění v editoru skriptů.</translation>
    </message>
    <message>
        <source>Select the values to paste into first: cells in the table (View &gt; Table), or a value in the grid.</source>
        <translation>Nejprve vyberte hodnoty, do kterých vložit: buňky v tabulce (Zobrazit &gt; Tabulka) nebo hodnotu v mřížce.</translation>
    </message>
    <message>
        <source>The clipboard holds no values to paste.</source>
        <translation>Schránka neobsahuje žádné hodnoty k vložení.</translation>
    </message>
    <message>
        <source>Select the values to change first: cells of one column in the table (View &gt; Table), or a value in the grid.</source>
        <translation>Nejprve vyberte hodnoty ke změně: buňky jednoho sloupce v tabulce (Zobrazit &gt; Tabulka) nebo hodnotu v mřížce.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>record</source>
        <translation>záznam</translation>
    </message>
    <message>
        <source>records</source>
        <translation>záznamů</translation>
    </message>
    <message>
        <source>Set Value</source>
        <translation>Nastavit hodnotu</translation>
    </message>
    <message>
        <source>Set %1 to:</source>
        <translation>Nastavit %1 na:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přičíst</translation>
    </message>
    <message>
        <source>Add to %1:</source>
        <translation>Přičíst k %1:</translation>
    </message>
    <message>
        <source>Multiply by</source>
        <translation>Násobit</translation>
    </message>
    <message>
        <source>Multiply %1 by:</source>
        <translation>Vynásobit %1 číslem:</translation>
    </message>
    <message>
        <source>Compare the file with the stock file first (File &gt; Compare With Stock...).</source>
        <translation>Nejprve soubor porovnejte s původním souborem (Soubor &gt; Porovnat s původním...).</translation>
    </message>
    <message>
        <source>The selected records hold the stock file&apos;s values.</source>
        <translation>Vybrané záznamy mají hodnoty původního souboru.</translation>
    </message>
    <message>
        <source>The selected values are the stock file&apos;s values.</source>
        <translation>Vybrané hodnoty jsou hodnoty původního souboru.</translation>
    </message>
    <message>
        <source>Compare With Stock</source>
        <translation>Porovnat s původním</translation>
    </message>
    <message>
        <source>No value differs from the stock file %1.</source>
        <translation>Žádná hodnota se neliší od původního souboru %1.</translation>
    </message>
    <message>
        <source>%1 from the stock file %2 (F8: the next one).</source>
        <translation>%1 od původního souboru %2 (F8: další).</translation>
    </message>
    <message>
        <source>difference</source>
        <translation>rozdíl</translation>
    </message>
    <message>
        <source>differences</source>
        <translation>rozdílů</translation>
    </message>
    <message>
        <source>Load Rules</source>
        <translation>Načíst pravidla</translation>
    </message>
    <message>
        <source>Rules File (*.json);;All files (*)</source>
        <translation>Soubor pravidel (*.json);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 nelze přečíst (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2.</source>
        <translation>%1 nelze použít: %2.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazit</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabulka</translation>
    </message>
    <message>
        <source>Show every record in a table in place of the grid</source>
        <translation>Zobrazit všechny záznamy v tabulce místo mřížky</translation>
    </message>
    <message>
        <source>&amp;Problems</source>
        <translation>&amp;Problémy</translation>
    </message>
    <message>
        <source>List the values outside the stock file&apos;s ranges or the rules</source>
        <translation>Vypsat hodnoty mimo rozsahy původního souboru nebo mimo pravidla</translation>
    </message>
    <message>
        <source>&amp;Next Difference</source>
        <translation>&amp;Další rozdíl</translation>
    </message>
    <message>
        <source>Go to the next value that differs from the stock file</source>
        <translation>Přejít na další hodnotu, která se liší od původního souboru</translation>
    </message>
    <message>
        <source>No further value differs from the stock file.</source>
        <translation>Žádná další hodnota se neliší od původního souboru.</translation>
    </message>
    <message>
        <source>Pre&amp;vious Difference</source>
        <translation>Př&amp;edchozí rozdíl</translation>
    </message>
    <message>
        <source>Go to the previous value that differs from the stock file</source>
        <translation>Přejít na předchozí hodnotu, která se liší od původního souboru</translation>
    </message>
    <message>
        <source>No earlier value differs from the stock file.</source>
        <translation>Žádná dřívější hodnota se neliší od původního souboru.</translation>
    </message>
    <message>
        <source>Set &amp;Value...</source>
        <translation>Nastavit hodn&amp;otu...</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>Přičís&amp;t...</translation>
    </message>
    <message>
        <source>Add a number to each of the selected values</source>
        <translation>Přičíst číslo ke každé z vybraných hodnot</translation>
    </message>
    <message>
        <source>&amp;Multiply by...</source>
        <translation>&amp;Násobit...</translation>
    </message>
    <message>
        <source>Multiply each of the selected values by a number</source>
        <translation>Vynásobit každou z vybraných hodnot číslem</translation>
    </message>
    <message>
        <source>&amp;Revert to Stock</source>
        <translation>&amp;Vrátit na původní</translation>
    </message>
    <message>
        <source>Put the stock file&apos;s values back into the selected values</source>
        <translation>Vrátit do vybraných hodnot hodnoty původního souboru</translation>
    </message>
    <message>
        <source>Revert Rec&amp;ord to Stock</source>
        <translation>Vrátit celý zá&amp;znam na původní</translation>
    </message>
    <message>
        <source>Put the stock file&apos;s values back into every value of the selected records</source>
        <translation>Vrátit hodnoty původního souboru do všech hodnot vybraných záznamů</translation>
    </message>
    <message>
        <source>F&amp;ind...</source>
        <translation>&amp;Hledat...</translation>
    </message>
    <message>
        <source>Find a text in the script, or filter the records by name</source>
        <translation>Najít text ve skriptu, nebo filtrovat záznamy podle názvu</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Nahra&amp;dit...</translation>
    </message>
    <message>
        <source>Find a text in the script and replace it</source>
        <translation>Najít text ve skriptu a nahradit jej</translation>
    </message>
    <message>
        <source>Find in &amp;Scripts...</source>
        <translation>Hledat ve &amp;skriptech...</translation>
    </message>
    <message>
        <source>Find and replace a text in every script</source>
        <translation>Najít a nahradit text ve všech skriptech</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>Přejít n&amp;a řádek...</translation>
    </message>
    <message>
        <source>Go to a line of the script</source>
        <translation>Přejít na řádek skriptu</translation>
    </message>
    <message>
        <source>&amp;Script Differences from Stock</source>
        <translation>&amp;Rozdíly skriptu od původního</translation>
    </message>
    <message>
        <source>Show the script beside the stock file&apos;s, the lines that differ marked</source>
        <translation>Zobrazit skript vedle skriptu původního souboru, s označenými odlišnými řádky</translation>
    </message>
    <message>
        <source>Compare With S&amp;tock...</source>
        <translation>Porovnat s původ&amp;ním...</translation>
    </message>
    <message>
        <source>Mark the values that differ from the stock file and check the values against its ranges</source>
        <translation>Označit hodnoty, které se liší od původního souboru, a zkontrolovat hodnoty vůči jeho rozsahům</translation>
    </message>
    <message>
        <source>&amp;Load Rules...</source>
        <translation>Načíst pravid&amp;la...</translation>
    </message>
    <message>
        <source>Check the values against a rules file (JSON: field, minimum, maximum, allowed values)</source>
        <translation>Zkontrolovat hodnoty podle souboru pravidel (JSON: pole, minimum, maximum, povolené hodnoty)</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;Graf</translation>
    </message>
    <message>
        <source>Show the selected records&apos; power band or gears as a chart</source>
        <translation>Zobrazit výkonové pásmo nebo převody vybraných záznamů jako graf</translation>
    </message>
    <message>
        <source>P&amp;lot Columns...</source>
        <translation>&amp;Vykreslit sloupce...</translation>
    </message>
    <message>
        <source>Plot any two numeric columns of every record</source>
        <translation>Vykreslit libovolné dva číselné sloupce všech záznamů</translation>
    </message>
    <message>
        <source>Export Ch&amp;art...</source>
        <translation>Exportovat &amp;graf...</translation>
    </message>
    <message>
        <source>Write the chart beside the values as a PNG picture</source>
        <translation>Zapsat graf vedle hodnot jako obrázek PNG</translation>
    </message>
    <message>
        <source>&amp;Bytes</source>
        <translation>&amp;Bajty</translation>
    </message>
    <message>
        <source>Show the bytes of the record, its fields and what varies</source>
        <translation>Zobrazit bajty záznamu, jeho pole a co se mění</translation>
    </message>
    <message>
        <source>The formula cannot be read: %1</source>
        <translation>Vzorec nelze přečíst: %1</translation>
    </message>
    <message>
        <source>%1 would change:</source>
        <translation>Změnilo by se: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (record %2), %3: %4 -&gt; %5</source>
        <translation>„%1“ (záznam %2), %3: %4 -&gt; %5</translation>
    </message>
    <message>
        <source>

Change them?</source>
        <translation>

Změnit je?</translation>
    </message>
    <message>
        <source>Set the selected values to one value, or to a formula over each one&apos;s record (=Weight * 1.1)</source>
        <translation>Nastavit vybrané hodnoty na jednu hodnotu nebo na vzorec nad hodnotami jejich záznamu (=Weight * 1.1)</translation>
    </message>
    <message>
        <source>Appl&amp;y Preset...</source>
        <translation>Použít ša&amp;blonu...</translation>
    </message>
    <message>
        <source>Put a preset&apos;s values on the selected records</source>
        <translation>Použít hodnoty šablony na vybrané záznamy</translation>
    </message>
    <message>
        <source>Save C&amp;hanges as Preset...</source>
        <translation>Uložit změny jako šablon&amp;u...</translation>
    </message>
    <message>
        <source>Find Va&amp;lue...</source>
        <translation>Najít hodnot&amp;y...</translation>
    </message>
    <message>
        <source>Find the values equal to one, within a range, or differing from the stock file&apos;s by more than an amount</source>
        <translation>Najít hodnoty rovné dané hodnotě, v rozsahu, nebo lišící se od původního souboru o více než daný rozdíl</translation>
    </message>
    <message>
        <source>&amp;Found Values</source>
        <translation>Nalezené &amp;hodnoty</translation>
    </message>
    <message>
        <source>Show the pane of values found (Edit &gt; Find Value...)</source>
        <translation>Zobrazit panel nalezených hodnot (Úpravy &gt; Najít hodnoty...)</translation>
    </message>
    <message>
        <source>The condition cannot be read: %1</source>
        <translation>Podmínku nelze přečíst: %1</translation>
    </message>
    <message>
        <source>No record meets the condition %1.</source>
        <translation>Podmínku %1 nesplňuje žádný záznam.</translation>
    </message>
    <message>
        <source>Keep the current record&apos;s differences from the stock file or another record as a preset</source>
        <translation>Uchovat rozdíly aktuálního záznamu od původního souboru nebo jiného záznamu jako šablonu</translation>
    </message>
    <message>
        <source>Show the field notes as rows of the grid and columns of the table</source>
        <translation>Zobrazit poznámky polí jako řádky mřížky a sloupce tabulky</translation>
    </message>
    <message>
        <source>Field Notes in &amp;Grid and Table</source>
        <translation>Poznámky polí v &amp;mřížce a tabulce</translation>
    </message>
</context>
<context>
    <name>TRecordTable</name>
    <message>
        <source>Record names</source>
        <translation>Názvy záznamů</translation>
    </message>
    <message>
        <source>Values of every record</source>
        <translation>Hodnoty všech záznamů</translation>
    </message>
</context>
<context>
    <name>TRecordTableModel</name>
    <message>
        <source>Record</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>(record %1)</source>
        <translation>(záznam %1)</translation>
    </message>
</context>
<context>
    <name>TRecordViews</name>
    <message>
        <source>Stock value: %1</source>
        <translation>Původní hodnota: %1</translation>
    </message>
    <message>
        <source>Not in the stock file</source>
        <translation>Není v původním souboru</translation>
    </message>
    <message>
        <source>1 value differs from the stock file</source>
        <translation>1 hodnota se liší od původního souboru</translation>
    </message>
    <message>
        <source>%1 values differ from the stock file</source>
        <translation>Hodnot odlišných od původního souboru: %1</translation>
    </message>
    <message>
        <source>Values and problems</source>
        <translation>Hodnoty a problémy</translation>
    </message>
    <message>
        <source>Values and values found</source>
        <translation>Hodnoty a nalezené hodnoty</translation>
    </message>
</context>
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
        <translation>Rozdíl&amp;y skriptu od původního</translation>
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
        <translation>Nejprve soubor porovnejte s původním souborem (Soubor &gt; Porovnat s původním...).</translation>
    </message>
</context>
<context>
    <name>TScriptDiffForm</name>
    <message>
        <source>Differences from Stock</source>
        <translation>Rozdíly od původního</translation>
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
        <translation>Vrátit celý &amp;skript na původní</translation>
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
        <translation>Rozdíly od původního - %1</translation>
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
        <source>Regular e&amp;xpression</source>
        <translation>Regu&amp;lární výraz</translation>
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
    <message>
        <source>Find &amp;All</source>
        <translation>Na&amp;jít vše</translation>
    </message>
    <message>
        <source>Whole w&amp;ord</source>
        <translation>&amp;Celá slova</translation>
    </message>
</context>
<context>
    <name>TStepNames</name>
    <message>
        <source>Paste</source>
        <translation>Vložit</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importovat</translation>
    </message>
    <message>
        <source>Apply Patch</source>
        <translation>Použít opravu</translation>
    </message>
    <message>
        <source>Revert to Stock</source>
        <translation>Vrátit na původní</translation>
    </message>
    <message>
        <source>Merge Mods</source>
        <translation>Sloučit módy</translation>
    </message>
    <message>
        <source>Keep My Changes</source>
        <translation>Ponechat mé změny</translation>
    </message>
    <message>
        <source>Replace in Scripts</source>
        <translation>Nahradit ve skriptech</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Nastavit %1</translation>
    </message>
    <message>
        <source>Add to %1</source>
        <translation>Přičíst k %1</translation>
    </message>
    <message>
        <source>Multiply %1</source>
        <translation>Násobit %1</translation>
    </message>
</context>
<context>
    <name>TUndoCommands</name>
    <message>
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Zpět: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znovu</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Znovu: %1</translation>
    </message>
</context>
<context>
    <name>TValueChoiceForm</name>
    <message>
        <source>Choose the Values to Keep</source>
        <translation>Vyberte hodnoty k ponechání</translation>
    </message>
    <message>
        <source>Fields changed on both sides</source>
        <translation>Pole změněná na obou stranách</translation>
    </message>
    <message>
        <source>Theirs: %1</source>
        <translation>Jejich: %1</translation>
    </message>
    <message>
        <source>Mine: %1</source>
        <translation>Moje: %1</translation>
    </message>
    <message>
        <source>%1 %2, theirs: %3</source>
        <translation>%1 %2, jejich: %3</translation>
    </message>
    <message>
        <source>%1 %2, mine: %3</source>
        <translation>%1 %2, moje: %3</translation>
    </message>
    <message>
        <source>All &amp;Theirs</source>
        <translation>Vše &amp;jejich</translation>
    </message>
    <message>
        <source>All &amp;Mine</source>
        <translation>Vše &amp;moje</translation>
    </message>
</context>
<context>
    <name>TVehiclesWin</name>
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
