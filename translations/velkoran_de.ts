<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CalcEdit</name>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Ur-Quan Masters Ships List (*.csv)</source>
        <extracomment>The file dialog&apos;s filter; the pattern in brackets stays as it is.</extracomment>
        <translation>Ur-Quan-Masters-Schiffsliste (*.csv)</translation>
    </message>
</context>
<context>
    <name>MatchCodeDialog</name>
    <message>
        <source>Enter match code</source>
        <translation>Match-Code eingeben</translation>
    </message>
    <message>
        <source>Paste or type the match code that the other player sent:</source>
        <translation>Fügen Sie den Match-Code ein, den der andere Spieler geschickt hat, oder tippen Sie ihn ab:</translation>
    </message>
    <message>
        <source>The code&apos;s match: %1</source>
        <translation>Die Partie dieses Codes: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A setting that a match code changes and its values (&quot;Max points: 300 → 200&quot;), or &quot;Bans&quot; and which ships become banned or allowed.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>It changes none of your settings.</source>
        <translation>Er ändert keine Ihrer Einstellungen.</translation>
    </message>
    <message>
        <source>It changes these settings of yours:
%1</source>
        <translation>Er ändert diese Ihrer Einstellungen:
%1</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>The team has no such slot.</source>
        <translation>Das Team hat keinen solchen Platz.</translation>
    </message>
    <message>
        <source>No other ship is in the pool.</source>
        <translation>Kein anderes Schiff ist in der Auswahl.</translation>
    </message>
    <message numerus="yes">
        <source>No ship can be added: the team already has %1 ships.</source>
        <translation>
            <numerusform>Kein Schiff passt mehr dazu: Das Team hat schon %1 Schiff.</numerusform>
            <numerusform>Kein Schiff passt mehr dazu: Das Team hat schon %1 Schiffe.</numerusform>
        </translation>
    </message>
    <message>
        <source>No other ship fits the budget.</source>
        <translation>Kein anderes Schiff passt ins Budget.</translation>
    </message>
    <message>
        <source>No other ship stays within the duplicate limit.</source>
        <translation>Kein anderes Schiff bleibt innerhalb der Duplikatgrenze.</translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: no ship of %1 points or more.</source>
        <translation>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: kein Schiff ab %1 Punkt.</numerusform>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: kein Schiff ab %1 Punkten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: at most one ship of %1 points or more.</source>
        <translation>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: höchstens ein Schiff ab %1 Punkt.</numerusform>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: höchstens ein Schiff ab %1 Punkten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: at most %1 ships of %2 points or more.</source>
        <translation>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: höchstens %1 Schiffe ab %2 Punkt.</numerusform>
            <numerusform>Kein anderes Schiff hält die Obergrenze ein: höchstens %1 Schiffe ab %2 Punkten.</numerusform>
        </translation>
    </message>
    <message>
        <source>No other ship keeps the total at the budget.</source>
        <translation>Mit keinem anderen Schiff bleibt die Summe beim Budget.</translation>
    </message>
    <message>
        <source>No other ship keeps the totals equal.</source>
        <translation>Mit keinem anderen Schiff bleiben die Summen gleich.</translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the totals within %1 points.</source>
        <translation>
            <numerusform>Mit keinem anderen Schiff bleiben die Summen innerhalb von %1 Punkt.</numerusform>
            <numerusform>Mit keinem anderen Schiff bleiben die Summen innerhalb von %1 Punkten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Player %1: %2 points.</source>
        <translation>
            <numerusform>Spieler %1: %2 Punkt.</numerusform>
            <numerusform>Spieler %1: %2 Punkte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Each player: %1 points.</source>
        <translation>
            <numerusform>Jeder Spieler: %1 Punkt.</numerusform>
            <numerusform>Jeder Spieler: %1 Punkte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No ship of %1 points or more.</source>
        <translation>
            <numerusform>Kein Schiff ab %1 Punkt.</numerusform>
            <numerusform>Kein Schiff ab %1 Punkten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most one ship of %1 points or more.</source>
        <translation>
            <numerusform>Höchstens ein Schiff ab %1 Punkt.</numerusform>
            <numerusform>Höchstens ein Schiff ab %1 Punkten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %1 ships of %2 points or more.</source>
        <translation>
            <numerusform>Höchstens %1 Schiffe ab %2 Punkt.</numerusform>
            <numerusform>Höchstens %1 Schiffe ab %2 Punkten.</numerusform>
        </translation>
    </message>
    <message>
        <source>At most one ship.</source>
        <translation>Höchstens ein Schiff.</translation>
    </message>
    <message numerus="yes">
        <source>At most %1 ships.</source>
        <translation>
            <numerusform>Höchstens %1 Schiff.</numerusform>
            <numerusform>Höchstens %1 Schiffe.</numerusform>
        </translation>
    </message>
    <message>
        <source>Equal totals.</source>
        <translation>Gleiche Summen.</translation>
    </message>
    <message numerus="yes">
        <source>Totals within %1 points.</source>
        <translation>
            <numerusform>Summen innerhalb von %1 Punkt.</numerusform>
            <numerusform>Summen innerhalb von %1 Punkten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mirror teams: both players get the same team.</source>
        <translation>Spiegelteams: Beide Spieler erhalten dasselbe Team.</translation>
    </message>
    <message>
        <source>Mirror teams: both players get the same team, within the lower budget.</source>
        <translation>Spiegelteams: Beide Spieler erhalten dasselbe Team, im Rahmen des kleineren Budgets.</translation>
    </message>
    <message>
        <source>No ship may be drawn.</source>
        <translation>Kein Schiff darf gezogen werden.</translation>
    </message>
    <message>
        <source>No duplicate ships.</source>
        <translation>Keine doppelten Schiffe.</translation>
    </message>
    <message>
        <source>At most %1 of each ship.</source>
        <translation>Höchstens %1 von jedem Schiff.</translation>
    </message>
    <message>
        <source>Duplicate ships without limit.</source>
        <translation>Doppelte Schiffe ohne Grenze.</translation>
    </message>
    <message>
        <source>The Thraddash Torch is banned for both players.</source>
        <translation>Die Thraddash-Fackel ist für beide Spieler gesperrt.</translation>
    </message>
    <message>
        <source>The mirror team falls %1 points short of the budget: it has %2 of %3 points.</source>
        <translation>Dem Spiegelteam fehlen %1 Punkte zum Budget: Es hat %2 von %3 Punkten.</translation>
    </message>
    <message>
        <source>The mirror team falls %1 points short of the lower budget: it has %2 of %3 points.</source>
        <translation>Dem Spiegelteam fehlen %1 Punkte zum kleineren Budget: Es hat %2 von %3 Punkten.</translation>
    </message>
    <message>
        <source>The mirror team cannot spend the whole budget: the budget is not a number of points.</source>
        <translation>Das Spiegelteam kann nicht das ganze Budget ausgeben: Das Budget ist keine Punktzahl.</translation>
    </message>
    <message>
        <source>Team %1 falls %2 points short of the budget: it has %3 of %4 points.</source>
        <translation>Team %1 fehlen %2 Punkte zum Budget: Es hat %3 von %4 Punkten.</translation>
    </message>
    <message>
        <source>Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points.</source>
        <translation>Team %1 fehlen %2 Punkte zu seinem Budget mit Handicap: Es hat %3 von %4 Punkten.</translation>
    </message>
    <message>
        <source>Team %1 cannot spend the whole budget: the budget is not a number of points.</source>
        <translation>Team %1 kann nicht das ganze Budget ausgeben: Das Budget ist keine Punktzahl.</translation>
    </message>
    <message>
        <source>No total was drawn for both teams: team 1 has %1 points and team 2 has %2.</source>
        <translation>Keine gleiche Summe für beide Teams gezogen: Team 1 hat %1 Punkte und Team 2 hat %2.</translation>
    </message>
    <message numerus="yes">
        <source>No two teams within %1 points of each other were drawn: team 1 has %2 points and team 2 has %3.</source>
        <translation>
            <numerusform>Keine zwei Teams mit höchstens %1 Punkt Abstand gezogen: Team 1 hat %2 Punkte und Team 2 hat %3.</numerusform>
            <numerusform>Keine zwei Teams mit höchstens %1 Punkten Abstand gezogen: Team 1 hat %2 Punkte und Team 2 hat %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>The Thraddash Torch is not banned: the arena&apos;s ban needs The Ur-Quan Masters&apos; ships in their order, at least 19 ships and none from Star Control 3.</source>
        <translation>Die Thraddash-Fackel ist nicht gesperrt: Die Arena-Sperre braucht die Schiffe von The Ur-Quan Masters in ihrer Reihenfolge, mindestens 19 Schiffe und keines aus Star Control 3.</translation>
    </message>
    <message>
        <source>Team %1 saved.</source>
        <translation>Team %1 gespeichert.</translation>
    </message>
    <message>
        <source>Both teams saved.</source>
        <translation>Beide Teams gespeichert.</translation>
    </message>
    <message>
        <source>Invalid filename: %1</source>
        <translation>Ungültiger Dateiname: %1</translation>
    </message>
    <message>
        <source>Invalid filename: %1 and/or %2</source>
        <translation>Ungültiger Dateiname: %1 und/oder %2</translation>
    </message>
    <message>
        <source>Both teams would be saved as %1, and team 2 would replace team 1. Please give the teams different names.</source>
        <translation>Beide Teams würden als %1 gespeichert, und Team 2 würde Team 1 ersetzen. Bitte geben Sie den Teams verschiedene Namen.</translation>
    </message>
    <message>
        <source>Team 1 was saved as &quot;%1&quot;.</source>
        <translation>Team 1 wurde als „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>Max duplicate ships is %1, so no ship may be drawn.</source>
        <translation>„Max. Duplikate“ ist %1, daher darf kein Schiff gezogen werden.</translation>
    </message>
    <message>
        <source>The team size is %1, so no ship may be drawn.</source>
        <translation>Die Teamgröße ist %1, daher darf kein Schiff gezogen werden.</translation>
    </message>
    <message>
        <source>No ships are loaded, so no ship may be drawn.</source>
        <translation>Es sind keine Schiffe geladen, daher darf kein Schiff gezogen werden.</translation>
    </message>
    <message>
        <source>Player %1&apos;s pool is empty: every ship is banned or filtered out.</source>
        <translation>Die Auswahl von Spieler %1 ist leer: Jedes Schiff ist gesperrt oder herausgefiltert.</translation>
    </message>
    <message>
        <source>The budget of player %1 is not a number, so no ship may be drawn.</source>
        <translation>Das Budget von Spieler %1 ist keine Zahl, daher darf kein Schiff gezogen werden.</translation>
    </message>
    <message numerus="yes">
        <source>No ship of player %1&apos;s pool costs %2 points or less.</source>
        <translation>
            <numerusform>Kein Schiff in der Auswahl von Spieler %1 kostet %2 Punkt oder weniger.</numerusform>
            <numerusform>Kein Schiff in der Auswahl von Spieler %1 kostet %2 Punkte oder weniger.</numerusform>
        </translation>
    </message>
    <message>
        <source>The budget of player %1 is %2 points, and a team takes ships only while its total is below its budget.</source>
        <translation>Das Budget von Spieler %1 beträgt %2 Punkte, und ein Team nimmt nur Schiffe auf, solange seine Summe unter seinem Budget liegt.</translation>
    </message>
    <message>
        <source>The cap allows no ship of %1 points or more, and every ship of player %2&apos;s pool within the budget costs that much.</source>
        <translation>Die Obergrenze erlaubt kein Schiff ab %1 Punkten, und jedes Schiff in der Auswahl von Spieler %2, das ins Budget passt, kostet so viel.</translation>
    </message>
    <message>
        <source>Both teams were saved empty.</source>
        <translation>Beide Teams wurden leer gespeichert.</translation>
    </message>
    <message>
        <source>Team %1 was saved empty.</source>
        <translation>Team %1 wurde leer gespeichert.</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>The ship catalogue &quot;%1&quot; has no lines; it needs a header line followed by at most 30 ship lines</source>
        <translation>Der Schiffskatalog „%1“ hat keine Zeilen; er braucht eine Kopfzeile und danach höchstens 30 Schiffszeilen</translation>
    </message>
    <message>
        <source>The ship catalogue &quot;%1&quot; has %2 ship lines; at most 30 are allowed</source>
        <translation>Der Schiffskatalog „%1“ hat %2 Schiffszeilen; höchstens 30 sind erlaubt</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot;.</source>
        <translation>Zeile %1 von „%2“.</translation>
    </message>
    <message>
        <source>A preset needs a name.</source>
        <translation>Eine Vorlage braucht einen Namen.</translation>
    </message>
    <message>
        <source>%1 stands for no rules in velkoran-cli: choose another name.</source>
        <translation>%1 steht in velkoran-cli für keine Regeln: Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%1 is the name of a built-in preset: choose another name.</source>
        <translation>%1 ist der Name einer eingebauten Vorlage: Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>The code is too long.</source>
        <translation>Der Code ist zu lang.</translation>
    </message>
    <message>
        <source>The code has &quot;%1&quot; at position %2, which no code holds.</source>
        <translation>Der Code enthält an Stelle %2 „%1“, was in keinem Code vorkommt.</translation>
    </message>
    <message>
        <source>The code has an unprintable character at position %1, which no code holds.</source>
        <translation>Der Code enthält an Stelle %1 ein nicht druckbares Zeichen, was in keinem Code vorkommt.</translation>
    </message>
    <message>
        <source>The code is empty.</source>
        <translation>Der Code ist leer.</translation>
    </message>
    <message>
        <source>A match code begins with &quot;VK&quot;.</source>
        <translation>Ein Match-Code beginnt mit „VK“.</translation>
    </message>
    <message>
        <source>The code is too short.</source>
        <translation>Der Code ist zu kurz.</translation>
    </message>
    <message>
        <source>The code is mistyped: its check does not match.</source>
        <translation>Der Code ist vertippt: Seine Prüfzeichen stimmen nicht.</translation>
    </message>
    <message>
        <source>The code was made by a newer Velkoran.</source>
        <translation>Der Code stammt aus einer neueren Velkoran-Version.</translation>
    </message>
    <message numerus="yes">
        <source>The code was drawn from a catalogue of %1 ships; this one has %2.</source>
        <translation>
            <numerusform>Der Code wurde aus einem Katalog mit %1 Schiff gezogen; dieser hat %2.</numerusform>
            <numerusform>Der Code wurde aus einem Katalog mit %1 Schiffen gezogen; dieser hat %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The code was drawn from another catalogue of %1 ships: their costs, games or factions differ from this one&apos;s.</source>
        <translation>
            <numerusform>Der Code wurde aus einem anderen Katalog mit %1 Schiff gezogen: Kosten, Spiele oder Fraktionen weichen von diesem ab.</numerusform>
            <numerusform>Der Code wurde aus einem anderen Katalog mit %1 Schiffen gezogen: Kosten, Spiele oder Fraktionen weichen von diesem ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>The code is mistyped: it does not hold a match.</source>
        <translation>Der Code ist vertippt: Er enthält keine Partie.</translation>
    </message>
    <message>
        <source>The code is not complete yet.</source>
        <translation>Der Code ist noch nicht vollständig.</translation>
    </message>
    <message>
        <source>The code is not complete yet, or a character in it is mistyped.</source>
        <translation>Der Code ist noch nicht vollständig, oder ein Zeichen darin ist vertippt.</translation>
    </message>
    <message>
        <source>Max duplicate ships: %1.</source>
        <translation>Max. Duplikate: %1.</translation>
    </message>
    <message>
        <source>Spend the whole budget.</source>
        <translation>Ganzes Budget ausgeben.</translation>
    </message>
    <message>
        <source>Banned for both players: %1.</source>
        <translation>Für beide Spieler gesperrt: %1.</translation>
    </message>
    <message>
        <source>Banned for player %1: %2.</source>
        <translation>Für Spieler %1 gesperrt: %2.</translation>
    </message>
    <message>
        <source>No bans.</source>
        <translation>Keine Sperren.</translation>
    </message>
    <message numerus="yes">
        <source>Team %1: %2 points.</source>
        <translation>
            <numerusform>Team %1: %2 Punkt.</numerusform>
            <numerusform>Team %1: %2 Punkte.</numerusform>
        </translation>
    </message>
    <message>
        <source>Max points</source>
        <translation>Max. Punkte</translation>
    </message>
    <message>
        <source>Max duplicate ships</source>
        <translation>Max. Duplikate</translation>
    </message>
    <message>
        <source>Spend the whole budget</source>
        <translation>Ganzes Budget ausgeben</translation>
    </message>
    <message>
        <source>Equal totals</source>
        <translation>Gleiche Summen</translation>
    </message>
    <message>
        <source>Handicap</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <source>Cap on costly ships</source>
        <translation>Grenze für teure Schiffe</translation>
    </message>
    <message>
        <source>Team size</source>
        <translation>Teamgröße</translation>
    </message>
    <message>
        <source>Totals within</source>
        <translation>Höchster Summenabstand</translation>
    </message>
    <message>
        <source>Mirror teams</source>
        <translation>Spiegelteams</translation>
    </message>
    <message>
        <source>Bans</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ohne</translation>
    </message>
    <message numerus="yes">
        <source>player %1, +%2 points</source>
        <translation>
            <numerusform>Spieler %1, +%2 Punkt</numerusform>
            <numerusform>Spieler %1, +%2 Punkte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>player %1, %2 points</source>
        <translation>
            <numerusform>Spieler %1, %2 Punkt</numerusform>
            <numerusform>Spieler %1, %2 Punkte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>no ship of %1 points or more</source>
        <translation>
            <numerusform>kein Schiff ab %1 Punkt</numerusform>
            <numerusform>kein Schiff ab %1 Punkten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>at most one ship of %1 points or more</source>
        <translation>
            <numerusform>höchstens ein Schiff ab %1 Punkt</numerusform>
            <numerusform>höchstens ein Schiff ab %1 Punkten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>at most %1 ships of %2 points or more</source>
        <translation>
            <numerusform>höchstens %1 Schiffe ab %2 Punkt</numerusform>
            <numerusform>höchstens %1 Schiffe ab %2 Punkten</numerusform>
        </translation>
    </message>
    <message>
        <source>at most one ship</source>
        <translation>höchstens ein Schiff</translation>
    </message>
    <message numerus="yes">
        <source>at most %1 ships</source>
        <translation>
            <numerusform>höchstens %1 Schiff</numerusform>
            <numerusform>höchstens %1 Schiffe</numerusform>
        </translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>unbegrenzt</translation>
    </message>
    <message numerus="yes">
        <source>%1 points</source>
        <translation>
            <numerusform>%1 Punkt</numerusform>
            <numerusform>%1 Punkte</numerusform>
        </translation>
    </message>
    <message>
        <source>no margin</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>%1 banned for both players</source>
        <translation>%1 für beide Spieler gesperrt</translation>
    </message>
    <message>
        <source>%1 banned for player %2</source>
        <translation>%1 für Spieler %2 gesperrt</translation>
    </message>
    <message>
        <source>%1 allowed for both players</source>
        <translation>%1 für beide Spieler erlaubt</translation>
    </message>
    <message>
        <source>%1 allowed for player %2</source>
        <translation>%1 für Spieler %2 erlaubt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder.</source>
        <translation>„%1“ ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not make the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>No saving folder is set.</source>
        <translation>Es ist kein Speicherordner festgelegt.</translation>
    </message>
    <message>
        <source>The team name holds a folder separator, so its file would not be in the saving folder.</source>
        <translation>Der Teamname enthält ein Ordnertrennzeichen, daher läge seine Datei nicht im Speicherordner.</translation>
    </message>
    <message>
        <source>The team name holds a 0 byte, which no file name can hold.</source>
        <translation>Der Teamname enthält ein Nullbyte, das kein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is larger than %2 MB</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie ist größer als %2 MB</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie ist größer als %2 Bytes</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Unbekannte Endung einer Bilddatei (.%1)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot;.</source>
        <translation>Das Bild „%1“ wurde in „%2“ gesucht.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot; and &quot;%3&quot;.</source>
        <translation>Das Bild „%1“ wurde in „%2“ und „%3“ gesucht.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot;, &quot;%3&quot; and &quot;%4&quot;.</source>
        <translation>Das Bild „%1“ wurde in „%2“, „%3“ und „%4“ gesucht.</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Die Bitmap-Datei ist ungültig</translation>
    </message>
    <message>
        <source>Icon image is not valid</source>
        <translation>Die Icon-Datei ist ungültig</translation>
    </message>
    <message>
        <source>Metafile is not valid</source>
        <translation>Die Metadatei ist ungültig</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-Fehler Nr. %1</translation>
    </message>
    <message>
        <source>The game does not list %1: a file whose name begins with &quot;.&quot; is hidden. Please choose a team name that does not begin with &quot;.&quot;.</source>
        <translation>Das Spiel zeigt %1 nicht an: Eine Datei, deren Name mit „.“ beginnt, ist versteckt. Bitte wählen Sie einen Teamnamen, der nicht mit „.“ beginnt.</translation>
    </message>
    <message>
        <source>The game does not list %1 or %2: a file whose name begins with &quot;.&quot; is hidden. Please choose a team name that does not begin with &quot;.&quot;.</source>
        <translation>Das Spiel zeigt %1 oder %2 nicht an: Eine Datei, deren Name mit „.“ beginnt, ist versteckt. Bitte wählen Sie einen Teamnamen, der nicht mit „.“ beginnt.</translation>
    </message>
    <message>
        <source>Team %1 cannot be saved as a Star Control 3 fleet file: it holds ship number %2, and a fleet file counts ship numbers 1 to 25 only</source>
        <translation>Team %1 kann nicht als Flottendatei von Star Control 3 gespeichert werden: Es enthält Schiff Nummer %2, und eine Flottendatei kennt nur die Schiffsnummern 1 bis 25</translation>
    </message>
    <message numerus="yes">
        <source>Team %1 holds Project 6014 ships (%2)</source>
        <extracomment>The first part of a refusal: the team&apos;s ships that the game cannot load; the second team&apos;s part and the rest follow without a space.</extracomment>
        <translation>
            <numerusform>Team %1 enthält ein Schiff aus Project 6014 (%2)</numerusform>
            <numerusform>Team %1 enthält Schiffe aus Project 6014 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Team %1 holds ships numbered above 25 (%2)</source>
        <translation>
            <numerusform>Team %1 enthält ein Schiff mit einer Nummer über 25 (%2)</numerusform>
            <numerusform>Team %1 enthält Schiffe mit Nummern über 25 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and team %1 holds Project 6014 ships (%2)</source>
        <translation>
            <numerusform> und Team %1 ein Schiff aus Project 6014 (%2)</numerusform>
            <numerusform> und Team %1 Schiffe aus Project 6014 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and team %1 holds ships numbered above 25 (%2)</source>
        <translation>
            <numerusform> und Team %1 ein Schiff mit einer Nummer über 25 (%2)</numerusform>
            <numerusform> und Team %1 Schiffe mit Nummern über 25 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, which %1 cannot load: its teams folder would get empty slots instead. </source>
        <translation>
            <numerusform>; %1 lädt solche Schiffe nicht: Das Team bekäme stattdessen einen leeren Platz. </numerusform>
            <numerusform>; %1 lädt solche Schiffe nicht: Das Team bekäme stattdessen leere Plätze. </numerusform>
        </translation>
    </message>
    <message>
        <source>Start Project 6014 once, so that its folder exists, or untick autodetect and choose a folder.</source>
        <translation>Starten Sie Project 6014 einmal, damit sein Ordner angelegt wird, oder schalten Sie das automatische Finden ab und wählen Sie einen Ordner.</translation>
    </message>
    <message>
        <source>Untick autodetect and choose a folder.</source>
        <translation>Schalten Sie das automatische Finden ab und wählen Sie einen Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; for %2</source>
        <extracomment>A line of the help window: a game&apos;s saving folder, then the game.</extracomment>
        <translation>„%1“ für %2</translation>
    </message>
    <message>
        <source>Team %1 would be saved as %2, the file of team %3&apos;s name, and would replace team %3. Please give the teams different names.</source>
        <extracomment>%2 is the quoted file name; %1 and %3 are the two teams&apos; numbers.</extracomment>
        <translation>Team %1 würde als %2 gespeichert, die Datei unter dem Namen von Team %3, und würde Team %3 ersetzen. Bitte geben Sie den Teams verschiedene Namen.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds a line break, which no team name may hold.</source>
        <translation>Der Name von Team %1 enthält einen Zeilenumbruch, den kein Teamname enthalten darf.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds a tab, which no team name may hold.</source>
        <translation>Der Name von Team %1 enthält einen Tabulator, den kein Teamname enthalten darf.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds an escape character, which no team name may hold.</source>
        <translation>Der Name von Team %1 enthält ein Escape-Zeichen, das kein Teamname enthalten darf.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds the control character %2, which no team name may hold.</source>
        <extracomment>%2 is the character&apos;s code, e.g. U+0007.</extracomment>
        <translation>Der Name von Team %1 enthält das Steuerzeichen %2, das kein Teamname enthalten darf.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds nothing but blanks. Please give the team a name.</source>
        <translation>Der Name von Team %1 besteht nur aus Leerzeichen. Bitte geben Sie dem Team einen Namen.</translation>
    </message>
    <message numerus="yes">
        <source>A preset&apos;s name has at most %1 characters.</source>
        <translation>
            <numerusform>Der Name einer Vorlage hat höchstens %1 Zeichen.</numerusform>
            <numerusform>Der Name einer Vorlage hat höchstens %1 Zeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no ships: it ends at a NUL byte in its first line: not a text ship list.</source>
        <translation>„%1“ enthält keine Schiffe: Die Datei endet an einem NUL-Byte in ihrer ersten Zeile und ist keine Schiffsliste in Textform.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no ships: it has a header line and no ship lines.</source>
        <translation>„%1“ enthält keine Schiffe: Die Datei hat eine Kopfzeile und keine Schiffszeilen.</translation>
    </message>
    <message>
        <source>No game folder found: the game lists only its own teams folder.</source>
        <translation>Kein Spielordner gefunden: Das Spiel zeigt nur seinen Teamordner.</translation>
    </message>
    <message>
        <source>Start the game once, or untick autodetect and choose it.</source>
        <translation>Spiel einmal starten oder Ordner wählen.</translation>
    </message>
    <message>
        <source>The teams are saved in &quot;%1&quot;, where the game does not list them.</source>
        <translation>Die Teams werden in „%1“ gespeichert, wo das Spiel sie nicht anzeigt.</translation>
    </message>
    <message>
        <source>Start the game once, or choose its teams folder with --folder.</source>
        <translation>Starten Sie das Spiel einmal, oder wählen Sie seinen Teamordner mit --folder.</translation>
    </message>
    <message>
        <source>Start Project 6014 once, so that its folder exists, or choose a folder with --folder.</source>
        <translation>Starten Sie Project 6014 einmal, damit sein Ordner angelegt wird, oder wählen Sie einen Ordner mit --folder.</translation>
    </message>
    <message>
        <source>Choose a folder with --folder.</source>
        <translation>Wählen Sie einen Ordner mit --folder.</translation>
    </message>
</context>
<context>
    <name>PlayerPanel</name>
    <message>
        <source>Player 1 ship filter</source>
        <translation>Schiffsfilter Spieler 1</translation>
    </message>
    <message>
        <source>Save Team 1</source>
        <translation>Team 1 sichern</translation>
    </message>
    <message>
        <source>Player 2 ships filter</source>
        <translation>Schiffsfilter Spieler 2</translation>
    </message>
    <message>
        <source>Save Team 2</source>
        <translation>Team 2 sichern</translation>
    </message>
    <message>
        <source>Star Control 1</source>
        <translation>Star Control 1</translation>
    </message>
    <message>
        <source>Star Control 2 (UQM)</source>
        <translation>Star Control 2 (UQM)</translation>
    </message>
    <message>
        <source>Star Control 3</source>
        <translation>Star Control 3</translation>
    </message>
    <message>
        <source>Project 6014</source>
        <translation>Project 6014</translation>
    </message>
    <message>
        <source>Alliance of Free Stars</source>
        <translation>Allianz Freier Sterne</translation>
    </message>
    <message>
        <source>New Alliace of Free Stars</source>
        <translation>Neue Allianz</translation>
    </message>
    <message>
        <source>Ur-Quan Hierarchy</source>
        <translation>Ur-Quan-Hierarchie</translation>
    </message>
    <message>
        <source>Neutral races</source>
        <translation>Neutrale Völker</translation>
    </message>
    <message>
        <source>Ship cost between</source>
        <translation>Schiffskosten zwischen</translation>
    </message>
    <message>
        <source>and</source>
        <extracomment>Between the two cost fields: &quot;Ship cost between [min] and [max]&quot;.</extracomment>
        <translation>und</translation>
    </message>
</context>
<context>
    <name>Preset</name>
    <message>
        <source>Arena</source>
        <translation>Arena</translation>
    </message>
    <message>
        <source>Two of each</source>
        <translation>Je zwei</translation>
    </message>
    <message>
        <source>No 30-point ships</source>
        <translation>Keine 30-Punkte-Schiffe</translation>
    </message>
    <message>
        <source>One 30-point ship</source>
        <translation>Ein 30-Punkte-Schiff</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Select Directory</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>RulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>&amp;Handicap:</source>
        <translation>&amp;Handicap:</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Spieler %1</translation>
    </message>
    <message>
        <source>points to the budget</source>
        <extracomment>After the handicap&apos;s number: &quot;-10 points to the budget&quot;.</extracomment>
        <translation>Punkte zum Budget</translation>
    </message>
    <message>
        <source>&amp;Costly ships: at most</source>
        <extracomment>&quot;Costly ships: at most [1] ships of [30] points or more&quot;, over two rows.</extracomment>
        <translation>&amp;Teure Schiffe: höchstens</translation>
    </message>
    <message>
        <source>ships of</source>
        <translation>Schiffe ab</translation>
    </message>
    <message>
        <source>points or more</source>
        <translation>Punkten</translation>
    </message>
    <message>
        <source>Team &amp;size: at most</source>
        <extracomment>&quot;Team size: at most [10] ships&quot;.</extracomment>
        <translation>Team&amp;größe: höchstens</translation>
    </message>
    <message>
        <source>ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <source>&amp;Totals within</source>
        <extracomment>&quot;Totals within [5] points&quot;.</extracomment>
        <translation>&amp;Summen innerhalb von</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkten</translation>
    </message>
    <message>
        <source>&amp;Mirror teams: both players get the same team</source>
        <translation>&amp;Spiegelteams: Beide Spieler erhalten dasselbe Team</translation>
    </message>
    <message>
        <source>&amp;Equal totals</source>
        <translation>&amp;Gleiche Summen</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Choose a preset</source>
        <translation>Vorlage wählen</translation>
    </message>
    <message>
        <source>Name of your preset</source>
        <translation>Name Ihrer Vorlage</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>A preset called &quot;%1&quot; is saved already. Replace it?</source>
        <translation>Eine Vorlage namens „%1“ ist bereits gespeichert. Ersetzen?</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Die Vorlage „%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>SavingFolder</name>
    <message>
        <source>Can not autodetect. All will be saved in &quot;teams&quot; folder.</source>
        <translation>Nicht erkannt: Speichern im Ordner „teams“.</translation>
    </message>
    <message>
        <source>Can not autodetect. All will be saved in program folder.</source>
        <translation>Nicht erkannt: Speichern im Programmordner.</translation>
    </message>
    <message>
        <source>Can not autodetect. All will be saved in your data folder.</source>
        <translation>Nicht erkannt: Speichern im eigenen Datenordner.</translation>
    </message>
    <message>
        <source>If program cannot save in default folder, run program as administrator, disable UAC and remove non-english characters from %APPDATA%.</source>
        <translation>Kann das Programm nicht im Standardordner speichern, starten Sie es als Administrator, schalten Sie die Benutzerkontensteuerung ab und entfernen Sie nicht-englische Zeichen aus %APPDATA%.</translation>
    </message>
    <message>
        <source>If program cannot save in default folder, start the game once so that it makes its folder, and check that you may write in it.</source>
        <translation>Kann das Programm nicht im Standardordner speichern, starten Sie das Spiel einmal, damit es seinen Ordner anlegt, und prüfen Sie, ob Sie darin schreiben dürfen.</translation>
    </message>
</context>
<context>
    <name>ShipPainter</name>
    <message>
        <source>Cost: %1</source>
        <extracomment>The ship information&apos;s second line, under the ship&apos;s name.</extracomment>
        <translation>Kosten: %1</translation>
    </message>
    <message>
        <source> (banned)</source>
        <translation> (gesperrt)</translation>
    </message>
</context>
<context>
    <name>SpinEdit</name>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Runter</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Kein solches Gerät und keine solche Adresse</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Ungültiger Dateideskriptor</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Ungültige Verknüpfung über Gerätegrenzen</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Kein solches Gerät</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Verzeichnis</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Zu viele offene Dateien im System</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programmdatei wird gerade ausgeführt</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Speicherplatz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>Zu viele Verknüpfungen</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>Invalid or incomplete multibyte or wide character</source>
        <translation>Ungültiges oder unvollständiges Multibyte- oder Breitzeichen</translation>
    </message>
    <message>
        <source>The system cannot find the file specified</source>
        <translation>Das System kann die angegebene Datei nicht finden</translation>
    </message>
    <message>
        <source>The system cannot find the path specified</source>
        <translation>Das System kann den angegebenen Pfad nicht finden</translation>
    </message>
    <message>
        <source>The system cannot open the file</source>
        <translation>Das System kann die Datei nicht öffnen</translation>
    </message>
    <message>
        <source>Access is denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The media is write protected</source>
        <translation>Der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The process cannot access the file because it is being used by another process</source>
        <translation>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird</translation>
    </message>
    <message>
        <source>The file exists</source>
        <translation>Die Datei ist vorhanden</translation>
    </message>
    <message>
        <source>Cannot create a file when that file already exists</source>
        <translation>Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist</translation>
    </message>
    <message>
        <source>The filename, directory name, or volume label syntax is incorrect</source>
        <translation>Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung ist falsch</translation>
    </message>
    <message>
        <source>The filename or extension is too long</source>
        <translation>Der Dateiname oder die Erweiterung ist zu lang</translation>
    </message>
    <message>
        <source>The directory name is invalid</source>
        <translation>Der Verzeichnisname ist ungültig</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>A failure that the system has no words for, by its number.</extracomment>
        <translation>Systemfehler %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Load original ships</source>
        <translation>Originalschiffe</translation>
    </message>
    <message>
        <source>Load translated ships</source>
        <translation>Deutsche Schiffe</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>The saving folder&apos;s label once the player chose a folder by hand.</extracomment>
        <translation>Eigener Ordner</translation>
    </message>
    <message>
        <source>Max points is now %1 and Max duplicate ships %2. </source>
        <extracomment>The two field names are the captions &quot;Max points&quot; and &quot;Max duplicate ships&quot;; a sentence on why the ban was refused follows.</extracomment>
        <translation>„Max. Punkte“ ist jetzt %1 und „Max. Duplikate“ %2. </translation>
    </message>
    <message>
        <source>Draw another ship here</source>
        <translation>Hier ein anderes Schiff ziehen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A disabled context-menu item: the item&apos;s text, then in brackets why no ship can be drawn, e.g. &quot;no other ship fits the budget&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Budget: %1</source>
        <extracomment>A player&apos;s budget under a handicap, in points.</extracomment>
        <translation>Budget: %1</translation>
    </message>
    <message>
        <source>Velkoran %1
Draws random, fair Super Melee teams for two players and saves each team as the file the game loads.</source>
        <extracomment>%1 is the program&apos;s version, e.g. 1.0.2.</extracomment>
        <translation>Velkoran %1
Zieht zufällige, faire Super-Melee-Teams für zwei Spieler und speichert jedes Team als Datei, die das Spiel lädt.</translation>
    </message>
    <message>
        <source>&amp;Open teams folder</source>
        <translation>Team&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>Team %1 saved as %2 in %3.</source>
        <extracomment>%2 is the quoted file name, %3 the quoted folder.</extracomment>
        <translation>Team %1 als %2 in %3 gespeichert.</translation>
    </message>
    <message>
        <source>Team 1 saved as %1 and team 2 as %2 in %3.</source>
        <translation>Team 1 als %1 und Team 2 als %2 in %3 gespeichert.</translation>
    </message>
    <message>
        <source>Cannot open the teams folder</source>
        <translation>Der Teamordner kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be shown in a file manager.</source>
        <translation>„%1“ konnte in keiner Dateiverwaltung angezeigt werden.</translation>
    </message>
    <message>
        <source>Load &amp;original ships</source>
        <translation>&amp;Originalschiffe laden</translation>
    </message>
    <message>
        <source>Load &amp;translated ships</source>
        <translation>&amp;Deutsche Schiffe laden</translation>
    </message>
    <message>
        <source>Load ships from file</source>
        <translation>Schiffe aus Datei</translation>
    </message>
    <message>
        <source>Autodetect teams saving folder:</source>
        <translation>Teamordner automatisch finden:</translation>
    </message>
    <message>
        <source>Generate Random</source>
        <translation>Zufällig ziehen</translation>
    </message>
    <message>
        <source>Save both teams</source>
        <translation>Beide sichern</translation>
    </message>
    <message>
        <source>Max points</source>
        <translation>Max. Punkte</translation>
    </message>
    <message>
        <source>Max duplicate ships</source>
        <translation>Max. Duplikate</translation>
    </message>
    <message>
        <source>&amp;Ships</source>
        <translation>&amp;Schiffe</translation>
    </message>
    <message>
        <source>Load ships from &amp;file...</source>
        <translation>Schiffe aus &amp;Datei laden...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Teams</source>
        <translation>&amp;Teams</translation>
    </message>
    <message>
        <source>&amp;Generate Random</source>
        <translation>&amp;Zufällig ziehen</translation>
    </message>
    <message>
        <source>Save Team &amp;1</source>
        <translation>Team &amp;1 speichern</translation>
    </message>
    <message>
        <source>Save Team &amp;2</source>
        <translation>Team &amp;2 speichern</translation>
    </message>
    <message>
        <source>&amp;Save both teams</source>
        <translation>&amp;Beide Teams speichern</translation>
    </message>
    <message>
        <source>Spend the &amp;whole budget</source>
        <translation>&amp;Ganzes Budget ausgeben</translation>
    </message>
    <message>
        <source>&amp;Equal totals</source>
        <translation>Gl&amp;eiche Summen</translation>
    </message>
    <message>
        <source>&amp;Arena rules</source>
        <translation>&amp;Arena-Regeln</translation>
    </message>
    <message>
        <source>&amp;Rules...</source>
        <translation>&amp;Regeln...</translation>
    </message>
    <message>
        <source>Rule &amp;presets</source>
        <translation>Regel&amp;vorlagen</translation>
    </message>
    <message>
        <source>&amp;Bans</source>
        <translation>&amp;Sperren</translation>
    </message>
    <message>
        <source>Player &amp;%1</source>
        <translation>Spieler &amp;%1</translation>
    </message>
    <message>
        <source>A&amp;llow all ships</source>
        <translation>A&amp;lle Schiffe erlauben</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Velkoran</source>
        <translation>&amp;Über Velkoran</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>&amp;Systemsprache</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Die Sprache wechselt beim nächsten Start.</translation>
    </message>
    <message>
        <source>Allow %1</source>
        <translation>%1 erlauben</translation>
    </message>
    <message>
        <source>Ban %1</source>
        <translation>%1 sperren</translation>
    </message>
    <message>
        <source>Allow for both players</source>
        <translation>Für beide Spieler erlauben</translation>
    </message>
    <message>
        <source>Ban for both players</source>
        <translation>Für beide Spieler sperren</translation>
    </message>
    <message>
        <source>Allow all ships</source>
        <translation>Alle Schiffe erlauben</translation>
    </message>
    <message>
        <source>No ships loaded</source>
        <translation>Keine Schiffe geladen</translation>
    </message>
    <message>
        <source>&amp;Allow all ships</source>
        <translation>&amp;Alle Schiffe erlauben</translation>
    </message>
    <message>
        <source>&amp;Copy match code</source>
        <translation>Match-Code &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy teams as te&amp;xt</source>
        <translation>Teams als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>E&amp;nter match code...</source>
        <translation>Match-Code ei&amp;ngeben...</translation>
    </message>
    <message>
        <source>Match code copied: the other player enters it in Teams &gt; Enter match code...</source>
        <translation>Match-Code kopiert: Der andere Spieler gibt ihn unter Teams &gt; Match-Code eingeben... ein.</translation>
    </message>
    <message>
        <source>The teams, the rules and the match code were copied as text.</source>
        <translation>Die Teams, die Regeln und der Match-Code wurden als Text kopiert.</translation>
    </message>
    <message>
        <source>Match code entered: both teams are on screen. Each player saves their own team.</source>
        <translation>Match-Code eingegeben: Beide Teams sind zu sehen. Jeder Spieler speichert sein eigenes Team.</translation>
    </message>
    <message>
        <source>Team %1 saved as %2 in %3; it replaced the earlier file.</source>
        <extracomment>%2 is the quoted file name, %3 the quoted folder.</extracomment>
        <translation>Team %1 als %2 in %3 gespeichert; die frühere Datei wurde ersetzt.</translation>
    </message>
    <message>
        <source>Both replaced earlier files.</source>
        <translation>Beide ersetzen frühere Dateien.</translation>
    </message>
    <message>
        <source>Team %1&apos;s file replaced an earlier one.</source>
        <extracomment>%1 is the number of the team whose file replaced an earlier one.</extracomment>
        <translation>Die Datei von Team %1 ersetzt eine frühere.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Supported games:</source>
        <translation>Unterstützte Spiele:</translation>
    </message>
    <message>
        <source>Ur-Quan Masters (+localized versions)</source>
        <translation>Ur-Quan Masters (+übersetzte Ausgaben)</translation>
    </message>
    <message>
        <source>Ur-Quan Masters HD (+localized versions)</source>
        <translation>Ur-Quan Masters HD (+übersetzte Ausgaben)</translation>
    </message>
    <message>
        <source>Project 6014 (v0.2.1)</source>
        <translation>Project 6014 (v0.2.1)</translation>
    </message>
    <message>
        <source>Star Control 3</source>
        <translation>Star Control 3</translation>
    </message>
    <message>
        <source>Game base files are in CSV format.</source>
        <translation>Die Schiffslisten der Spiele sind CSV-Dateien.</translation>
    </message>
    <message>
        <source>If you use localized version of the &quot;Ur-Quan Masters [HD]&quot;, then you must load file with localized ship names. In this case, sort order of ships in the file should be the same as the sort order of ships in &quot;UQM\ Super Melee \ Choose Ship To Team&quot; window. Otherwise, your team in the game will be not the same as generated.</source>
        <translation>Wenn Sie eine übersetzte Ausgabe von „Ur-Quan Masters [HD]“ spielen, laden Sie die Datei mit den übersetzten Schiffsnamen. Die Schiffe müssen darin in derselben Reihenfolge stehen wie im Fenster „UQM\ Super Melee \ Schiff fürs Team wählen“. Sonst ist Ihr Team im Spiel nicht das gezogene.</translation>
    </message>
    <message>
        <source>Autodetected saving folders are:</source>
        <translation>Automatisch erkannte Speicherordner:</translation>
    </message>
    <message>
        <source>For choose Custom folder uncheck &quot;Autodetect&quot;.</source>
        <translation>Für einen eigenen Ordner „automatisch finden“ abwählen.</translation>
    </message>
</context>
</TS>
