<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CalcEdit</name>
    <message>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Ur-Quan Masters Ships List (*.csv)</source>
        <extracomment>The file dialog&apos;s filter; the pattern in brackets stays as it is.</extracomment>
        <translation>Список кораблей Ur-Quan Masters (*.csv)</translation>
    </message>
</context>
<context>
    <name>MatchCodeDialog</name>
    <message>
        <source>Enter match code</source>
        <translation>Ввод кода матча</translation>
    </message>
    <message>
        <source>Paste or type the match code that the other player sent:</source>
        <translation>Вставьте или наберите код матча, присланный другим игроком:</translation>
    </message>
    <message>
        <source>The code&apos;s match: %1</source>
        <translation>Матч по этому коду: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A setting that a match code changes and its values (&quot;Max points: 300 → 200&quot;), or &quot;Bans&quot; and which ships become banned or allowed.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>It changes none of your settings.</source>
        <translation>Ваши настройки не изменятся.</translation>
    </message>
    <message>
        <source>It changes these settings of yours:
%1</source>
        <translation>Изменятся ваши настройки:
%1</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>The team has no such slot.</source>
        <translation>Во флоте нет такого места.</translation>
    </message>
    <message>
        <source>No other ship is in the pool.</source>
        <translation>Других кораблей в выборке нет.</translation>
    </message>
    <message numerus="yes">
        <source>No ship can be added: the team already has %1 ships.</source>
        <translation>
            <numerusform>Корабль не добавить: во флоте уже %1 корабль.</numerusform>
            <numerusform>Корабль не добавить: во флоте уже %1 корабля.</numerusform>
            <numerusform>Корабль не добавить: во флоте уже %1 кораблей.</numerusform>
        </translation>
    </message>
    <message>
        <source>No other ship fits the budget.</source>
        <translation>Ни один другой корабль не укладывается в бюджет.</translation>
    </message>
    <message>
        <source>No other ship stays within the duplicate limit.</source>
        <translation>Ни один другой корабль не укладывается в предел повторов.</translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: no ship of %1 points or more.</source>
        <translation>
            <numerusform>Ни один другой корабль не соблюдает ограничение: ни одного корабля стоимостью от %1 очка.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: ни одного корабля стоимостью от %1 очков.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: ни одного корабля стоимостью от %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: at most one ship of %1 points or more.</source>
        <translation>
            <numerusform>Ни один другой корабль не соблюдает ограничение: не более одного корабля стоимостью от %1 очка.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: не более одного корабля стоимостью от %1 очков.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: не более одного корабля стоимостью от %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the team within the cap: at most %1 ships of %2 points or more.</source>
        <translation>
            <numerusform>Ни один другой корабль не соблюдает ограничение: кораблей стоимостью от %2 очка — не более %1.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: кораблей стоимостью от %2 очков — не более %1.</numerusform>
            <numerusform>Ни один другой корабль не соблюдает ограничение: кораблей стоимостью от %2 очков — не более %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No other ship keeps the total at the budget.</source>
        <translation>Ни с одним другим кораблём сумма не останется равной бюджету.</translation>
    </message>
    <message>
        <source>No other ship keeps the totals equal.</source>
        <translation>Ни с одним другим кораблём суммы не останутся равными.</translation>
    </message>
    <message numerus="yes">
        <source>No other ship keeps the totals within %1 points.</source>
        <translation>
            <numerusform>Ни с одним другим кораблём суммы не останутся в пределах %1 очка.</numerusform>
            <numerusform>Ни с одним другим кораблём суммы не останутся в пределах %1 очков.</numerusform>
            <numerusform>Ни с одним другим кораблём суммы не останутся в пределах %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Player %1: %2 points.</source>
        <translation>
            <numerusform>Игрок %1: %2 очко.</numerusform>
            <numerusform>Игрок %1: %2 очка.</numerusform>
            <numerusform>Игрок %1: %2 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Each player: %1 points.</source>
        <translation>
            <numerusform>Каждый игрок: %1 очко.</numerusform>
            <numerusform>Каждый игрок: %1 очка.</numerusform>
            <numerusform>Каждый игрок: %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No ship of %1 points or more.</source>
        <translation>
            <numerusform>Ни одного корабля стоимостью от %1 очка.</numerusform>
            <numerusform>Ни одного корабля стоимостью от %1 очков.</numerusform>
            <numerusform>Ни одного корабля стоимостью от %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most one ship of %1 points or more.</source>
        <translation>
            <numerusform>Не более одного корабля стоимостью от %1 очка.</numerusform>
            <numerusform>Не более одного корабля стоимостью от %1 очков.</numerusform>
            <numerusform>Не более одного корабля стоимостью от %1 очков.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %1 ships of %2 points or more.</source>
        <translation>
            <numerusform>Кораблей стоимостью от %2 очка — не более %1.</numerusform>
            <numerusform>Кораблей стоимостью от %2 очков — не более %1.</numerusform>
            <numerusform>Кораблей стоимостью от %2 очков — не более %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>At most one ship.</source>
        <translation>Не более одного корабля.</translation>
    </message>
    <message numerus="yes">
        <source>At most %1 ships.</source>
        <translation>
            <numerusform>Не более %1 корабля.</numerusform>
            <numerusform>Не более %1 кораблей.</numerusform>
            <numerusform>Не более %1 кораблей.</numerusform>
        </translation>
    </message>
    <message>
        <source>Equal totals.</source>
        <translation>Равные суммы.</translation>
    </message>
    <message numerus="yes">
        <source>Totals within %1 points.</source>
        <translation>
            <numerusform>Суммы в пределах %1 очка.</numerusform>
            <numerusform>Суммы в пределах %1 очков.</numerusform>
            <numerusform>Суммы в пределах %1 очков.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mirror teams: both players get the same team.</source>
        <translation>Зеркальные флоты: оба игрока получают один и тот же флот.</translation>
    </message>
    <message>
        <source>Mirror teams: both players get the same team, within the lower budget.</source>
        <translation>Зеркальные флоты: оба игрока получают один и тот же флот в пределах меньшего бюджета.</translation>
    </message>
    <message>
        <source>No ship may be drawn.</source>
        <translation>Нельзя выбрать ни одного корабля.</translation>
    </message>
    <message>
        <source>No duplicate ships.</source>
        <translation>Без повторов кораблей.</translation>
    </message>
    <message>
        <source>At most %1 of each ship.</source>
        <translation>Каждого корабля не более %1.</translation>
    </message>
    <message>
        <source>Duplicate ships without limit.</source>
        <translation>Повторы кораблей без ограничений.</translation>
    </message>
    <message>
        <source>The Thraddash Torch is banned for both players.</source>
        <translation>Факел траддашей запрещён обоим игрокам.</translation>
    </message>
    <message>
        <source>The mirror team falls %1 points short of the budget: it has %2 of %3 points.</source>
        <translation>Зеркальному флоту не хватает до бюджета очков: %1 (набрано %2 из %3).</translation>
    </message>
    <message>
        <source>The mirror team falls %1 points short of the lower budget: it has %2 of %3 points.</source>
        <translation>Зеркальному флоту не хватает до меньшего бюджета очков: %1 (набрано %2 из %3).</translation>
    </message>
    <message>
        <source>The mirror team cannot spend the whole budget: the budget is not a number of points.</source>
        <translation>Зеркальный флот не может потратить весь бюджет: бюджет не является числом очков.</translation>
    </message>
    <message>
        <source>Team %1 falls %2 points short of the budget: it has %3 of %4 points.</source>
        <translation>Флоту %1 не хватает до бюджета очков: %2 (набрано %3 из %4).</translation>
    </message>
    <message>
        <source>Team %1 falls %2 points short of its budget under the handicap: it has %3 of %4 points.</source>
        <translation>Флоту %1 не хватает до бюджета с форой очков: %2 (набрано %3 из %4).</translation>
    </message>
    <message>
        <source>Team %1 cannot spend the whole budget: the budget is not a number of points.</source>
        <translation>Флот %1 не может потратить весь бюджет: бюджет не является числом очков.</translation>
    </message>
    <message>
        <source>No total was drawn for both teams: team 1 has %1 points and team 2 has %2.</source>
        <translation>Не удалось получить равные суммы: у флота 1 очков: %1, у флота 2: %2.</translation>
    </message>
    <message numerus="yes">
        <source>No two teams within %1 points of each other were drawn: team 1 has %2 points and team 2 has %3.</source>
        <translation>
            <numerusform>Не удалось получить флоты с разницей не более %1 очка: у флота 1 очков: %2, у флота 2: %3.</numerusform>
            <numerusform>Не удалось получить флоты с разницей не более %1 очков: у флота 1 очков: %2, у флота 2: %3.</numerusform>
            <numerusform>Не удалось получить флоты с разницей не более %1 очков: у флота 1 очков: %2, у флота 2: %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>The Thraddash Torch is not banned: the arena&apos;s ban needs The Ur-Quan Masters&apos; ships in their order, at least 19 ships and none from Star Control 3.</source>
        <translation>Факел траддашей не запрещён: для запрета арены нужны корабли The Ur-Quan Masters в их порядке, не меньше 19 кораблей и ни одного из Star Control 3.</translation>
    </message>
    <message>
        <source>Team %1 saved.</source>
        <translation>Флот %1 сохранён.</translation>
    </message>
    <message>
        <source>Both teams saved.</source>
        <translation>Оба флота сохранены.</translation>
    </message>
    <message>
        <source>Invalid filename: %1</source>
        <translation>Недопустимое имя файла: %1</translation>
    </message>
    <message>
        <source>Invalid filename: %1 and/or %2</source>
        <translation>Недопустимое имя файла: %1 и/или %2</translation>
    </message>
    <message>
        <source>Both teams would be saved as %1, and team 2 would replace team 1. Please give the teams different names.</source>
        <translation>Оба флота были бы сохранены как %1, и флот 2 заменил бы флот 1. Дайте флотам разные названия.</translation>
    </message>
    <message>
        <source>Team 1 was saved as &quot;%1&quot;.</source>
        <translation>Флот 1 сохранён как «%1».</translation>
    </message>
    <message>
        <source>Max duplicate ships is %1, so no ship may be drawn.</source>
        <translation>«Макс. повторов» равно %1, поэтому нельзя выбрать ни одного корабля.</translation>
    </message>
    <message>
        <source>The team size is %1, so no ship may be drawn.</source>
        <translation>Размер флота равен %1, поэтому нельзя выбрать ни одного корабля.</translation>
    </message>
    <message>
        <source>No ships are loaded, so no ship may be drawn.</source>
        <translation>Корабли не загружены, поэтому нельзя выбрать ни одного корабля.</translation>
    </message>
    <message>
        <source>Player %1&apos;s pool is empty: every ship is banned or filtered out.</source>
        <translation>Выборка игрока %1 пуста: все корабли запрещены или отфильтрованы.</translation>
    </message>
    <message>
        <source>The budget of player %1 is not a number, so no ship may be drawn.</source>
        <translation>Бюджет игрока %1 не является числом, поэтому нельзя выбрать ни одного корабля.</translation>
    </message>
    <message numerus="yes">
        <source>No ship of player %1&apos;s pool costs %2 points or less.</source>
        <translation>
            <numerusform>Ни один корабль из выборки игрока %1 не стоит %2 очко или меньше.</numerusform>
            <numerusform>Ни один корабль из выборки игрока %1 не стоит %2 очка или меньше.</numerusform>
            <numerusform>Ни один корабль из выборки игрока %1 не стоит %2 очков или меньше.</numerusform>
        </translation>
    </message>
    <message>
        <source>The budget of player %1 is %2 points, and a team takes ships only while its total is below its budget.</source>
        <translation>Бюджет игрока %1 — %2 очк., а флот получает корабли, только пока его сумма ниже бюджета.</translation>
    </message>
    <message>
        <source>The cap allows no ship of %1 points or more, and every ship of player %2&apos;s pool within the budget costs that much.</source>
        <translation>Ограничение не допускает кораблей стоимостью от %1 очк., а все корабли из выборки игрока %2 в пределах бюджета стоят столько или больше.</translation>
    </message>
    <message>
        <source>Both teams were saved empty.</source>
        <translation>Оба флота сохранены пустыми.</translation>
    </message>
    <message>
        <source>Team %1 was saved empty.</source>
        <translation>Флот %1 сохранён пустым.</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Доступ к файлу запрещён</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Индекс списка вне границ (%1)</translation>
    </message>
    <message>
        <source>The ship catalogue &quot;%1&quot; has no lines; it needs a header line followed by at most 30 ship lines</source>
        <translation>В каталоге кораблей «%1» нет строк; нужна строка заголовка и затем не более 30 строк кораблей</translation>
    </message>
    <message>
        <source>The ship catalogue &quot;%1&quot; has %2 ship lines; at most 30 are allowed</source>
        <translation>В каталоге кораблей «%1» строк кораблей: %2; допускается не более 30</translation>
    </message>
    <message>
        <source>Line %1 of &quot;%2&quot;.</source>
        <translation>Строка %1 файла «%2».</translation>
    </message>
    <message>
        <source>A preset needs a name.</source>
        <translation>Набору нужно название.</translation>
    </message>
    <message>
        <source>%1 stands for no rules in velkoran-cli: choose another name.</source>
        <translation>%1 в velkoran-cli означает «без правил»: выберите другое название.</translation>
    </message>
    <message>
        <source>%1 is the name of a built-in preset: choose another name.</source>
        <translation>%1 — название встроенного набора: выберите другое название.</translation>
    </message>
    <message>
        <source>The code is too long.</source>
        <translation>Код слишком длинный.</translation>
    </message>
    <message>
        <source>The code has &quot;%1&quot; at position %2, which no code holds.</source>
        <translation>В коде на позиции %2 стоит «%1», а такого символа в кодах не бывает.</translation>
    </message>
    <message>
        <source>The code has an unprintable character at position %1, which no code holds.</source>
        <translation>В коде на позиции %1 стоит непечатаемый символ, а такого в кодах не бывает.</translation>
    </message>
    <message>
        <source>The code is empty.</source>
        <translation>Код пуст.</translation>
    </message>
    <message>
        <source>A match code begins with &quot;VK&quot;.</source>
        <translation>Код матча начинается с «VK».</translation>
    </message>
    <message>
        <source>The code is too short.</source>
        <translation>Код слишком короткий.</translation>
    </message>
    <message>
        <source>The code is mistyped: its check does not match.</source>
        <translation>В коде опечатка: не сходятся контрольные символы.</translation>
    </message>
    <message>
        <source>The code was made by a newer Velkoran.</source>
        <translation>Код создан более новой версией Velkoran.</translation>
    </message>
    <message numerus="yes">
        <source>The code was drawn from a catalogue of %1 ships; this one has %2.</source>
        <translation>
            <numerusform>Код составлен по каталогу из %1 корабля; в этом каталоге их %2.</numerusform>
            <numerusform>Код составлен по каталогу из %1 кораблей; в этом каталоге их %2.</numerusform>
            <numerusform>Код составлен по каталогу из %1 кораблей; в этом каталоге их %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The code was drawn from another catalogue of %1 ships: their costs, games or factions differ from this one&apos;s.</source>
        <translation>
            <numerusform>Код составлен по другому каталогу из %1 корабля: стоимость, игры или фракции кораблей в нём иные, чем в этом.</numerusform>
            <numerusform>Код составлен по другому каталогу из %1 кораблей: стоимость, игры или фракции кораблей в нём иные, чем в этом.</numerusform>
            <numerusform>Код составлен по другому каталогу из %1 кораблей: стоимость, игры или фракции кораблей в нём иные, чем в этом.</numerusform>
        </translation>
    </message>
    <message>
        <source>The code is mistyped: it does not hold a match.</source>
        <translation>В коде опечатка: в нём нет матча.</translation>
    </message>
    <message>
        <source>The code is not complete yet.</source>
        <translation>Код ещё не полный.</translation>
    </message>
    <message>
        <source>The code is not complete yet, or a character in it is mistyped.</source>
        <translation>Код ещё не полный, или в нём опечатка.</translation>
    </message>
    <message>
        <source>Max duplicate ships: %1.</source>
        <translation>Макс. повторов: %1.</translation>
    </message>
    <message>
        <source>Spend the whole budget.</source>
        <translation>Тратить весь бюджет.</translation>
    </message>
    <message>
        <source>Banned for both players: %1.</source>
        <translation>Запрещены для обоих игроков: %1.</translation>
    </message>
    <message>
        <source>Banned for player %1: %2.</source>
        <translation>Запрещены для игрока %1: %2.</translation>
    </message>
    <message>
        <source>No bans.</source>
        <translation>Запретов нет.</translation>
    </message>
    <message numerus="yes">
        <source>Team %1: %2 points.</source>
        <translation>
            <numerusform>Флот %1: %2 очко.</numerusform>
            <numerusform>Флот %1: %2 очка.</numerusform>
            <numerusform>Флот %1: %2 очков.</numerusform>
        </translation>
    </message>
    <message>
        <source>Max points</source>
        <translation>Макс. очков</translation>
    </message>
    <message>
        <source>Max duplicate ships</source>
        <translation>Макс. повторов</translation>
    </message>
    <message>
        <source>Spend the whole budget</source>
        <translation>Тратить весь бюджет</translation>
    </message>
    <message>
        <source>Equal totals</source>
        <translation>Равные суммы</translation>
    </message>
    <message>
        <source>Handicap</source>
        <translation>Фора</translation>
    </message>
    <message>
        <source>Cap on costly ships</source>
        <translation>Предел дорогих кораблей</translation>
    </message>
    <message>
        <source>Team size</source>
        <translation>Размер флота</translation>
    </message>
    <message>
        <source>Totals within</source>
        <translation>Макс. разница сумм</translation>
    </message>
    <message>
        <source>Mirror teams</source>
        <translation>Зеркальные флоты</translation>
    </message>
    <message>
        <source>Bans</source>
        <translation>Запреты</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message numerus="yes">
        <source>player %1, +%2 points</source>
        <translation>
            <numerusform>игрок %1, +%2 очко</numerusform>
            <numerusform>игрок %1, +%2 очка</numerusform>
            <numerusform>игрок %1, +%2 очков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>player %1, %2 points</source>
        <translation>
            <numerusform>игрок %1, %2 очко</numerusform>
            <numerusform>игрок %1, %2 очка</numerusform>
            <numerusform>игрок %1, %2 очков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>no ship of %1 points or more</source>
        <translation>
            <numerusform>ни одного корабля стоимостью от %1 очка</numerusform>
            <numerusform>ни одного корабля стоимостью от %1 очков</numerusform>
            <numerusform>ни одного корабля стоимостью от %1 очков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>at most one ship of %1 points or more</source>
        <translation>
            <numerusform>не более одного корабля стоимостью от %1 очка</numerusform>
            <numerusform>не более одного корабля стоимостью от %1 очков</numerusform>
            <numerusform>не более одного корабля стоимостью от %1 очков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>at most %1 ships of %2 points or more</source>
        <translation>
            <numerusform>кораблей стоимостью от %2 очка — не более %1</numerusform>
            <numerusform>кораблей стоимостью от %2 очков — не более %1</numerusform>
            <numerusform>кораблей стоимостью от %2 очков — не более %1</numerusform>
        </translation>
    </message>
    <message>
        <source>at most one ship</source>
        <translation>не более одного корабля</translation>
    </message>
    <message numerus="yes">
        <source>at most %1 ships</source>
        <translation>
            <numerusform>не более %1 корабля</numerusform>
            <numerusform>не более %1 кораблей</numerusform>
            <numerusform>не более %1 кораблей</numerusform>
        </translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>без ограничения</translation>
    </message>
    <message numerus="yes">
        <source>%1 points</source>
        <translation>
            <numerusform>%1 очко</numerusform>
            <numerusform>%1 очка</numerusform>
            <numerusform>%1 очков</numerusform>
        </translation>
    </message>
    <message>
        <source>no margin</source>
        <translation>любая</translation>
    </message>
    <message>
        <source>%1 banned for both players</source>
        <translation>%1 — запрет для обоих игроков</translation>
    </message>
    <message>
        <source>%1 banned for player %2</source>
        <translation>%1 — запрет для игрока %2</translation>
    </message>
    <message>
        <source>%1 allowed for both players</source>
        <translation>%1 — запрет снят для обоих игроков</translation>
    </message>
    <message>
        <source>%1 allowed for player %2</source>
        <translation>%1 — запрет снят для игрока %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder.</source>
        <translation>«%1» — файл, а не папка.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>«%1» — не папка.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Папки «%1» не существует.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>Не удалось записать «%1»: %2.</translation>
    </message>
    <message>
        <source>Could not make the folder &quot;%1&quot;: %2.</source>
        <translation>Не удалось создать папку «%1»: %2.</translation>
    </message>
    <message>
        <source>No saving folder is set.</source>
        <translation>Папка для сохранения не задана.</translation>
    </message>
    <message>
        <source>The team name holds a folder separator, so its file would not be in the saving folder.</source>
        <translation>Имя флота содержит разделитель папок, поэтому его файл оказался бы вне папки для сохранения.</translation>
    </message>
    <message>
        <source>The team name holds a 0 byte, which no file name can hold.</source>
        <translation>Имя флота содержит нулевой байт, а в имени файла его быть не может.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file</source>
        <translation>Не удаётся открыть файл «%1». Это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is larger than %2 MB</source>
        <translation>Не удаётся открыть файл «%1». Он больше %2 МБ</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>Не удаётся открыть файл «%1». Он больше %2 байт</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» — не целое число</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Неизвестное расширение файла изображения (.%1)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot;.</source>
        <translation>Изображение «%1» искали в «%2».</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot; and &quot;%3&quot;.</source>
        <translation>Изображение «%1» искали в «%2» и «%3».</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; was looked for in &quot;%2&quot;, &quot;%3&quot; and &quot;%4&quot;.</source>
        <translation>Изображение «%1» искали в «%2», «%3» и «%4».</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Недопустимое изображение BMP</translation>
    </message>
    <message>
        <source>Icon image is not valid</source>
        <translation>Недопустимый значок</translation>
    </message>
    <message>
        <source>Metafile is not valid</source>
        <translation>Недопустимый метафайл</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Ошибка JPEG № %1</translation>
    </message>
    <message>
        <source>The game does not list %1: a file whose name begins with &quot;.&quot; is hidden. Please choose a team name that does not begin with &quot;.&quot;.</source>
        <translation>Игра не покажет %1: файл, имя которого начинается с «.», скрыт. Выберите имя флота, которое не начинается с «.».</translation>
    </message>
    <message>
        <source>The game does not list %1 or %2: a file whose name begins with &quot;.&quot; is hidden. Please choose a team name that does not begin with &quot;.&quot;.</source>
        <translation>Игра не покажет %1 или %2: файл, имя которого начинается с «.», скрыт. Выберите имя флота, которое не начинается с «.».</translation>
    </message>
    <message>
        <source>Team %1 cannot be saved as a Star Control 3 fleet file: it holds ship number %2, and a fleet file counts ship numbers 1 to 25 only</source>
        <translation>Флот %1 нельзя сохранить как файл флота Star Control 3: в нём корабль номер %2, а файл флота знает только номера с 1 по 25</translation>
    </message>
    <message numerus="yes">
        <source>Team %1 holds Project 6014 ships (%2)</source>
        <extracomment>The first part of a refusal: the team&apos;s ships that the game cannot load; the second team&apos;s part and the rest follow without a space.</extracomment>
        <translation>
            <numerusform>Во флоте %1 есть корабль из Project 6014 (%2)</numerusform>
            <numerusform>Во флоте %1 есть корабли из Project 6014 (%2)</numerusform>
            <numerusform>Во флоте %1 есть корабли из Project 6014 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Team %1 holds ships numbered above 25 (%2)</source>
        <translation>
            <numerusform>Во флоте %1 есть корабль с номером больше 25 (%2)</numerusform>
            <numerusform>Во флоте %1 есть корабли с номерами больше 25 (%2)</numerusform>
            <numerusform>Во флоте %1 есть корабли с номерами больше 25 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and team %1 holds Project 6014 ships (%2)</source>
        <translation>
            <numerusform>, а во флоте %1 — корабль из Project 6014 (%2)</numerusform>
            <numerusform>, а во флоте %1 — корабли из Project 6014 (%2)</numerusform>
            <numerusform>, а во флоте %1 — корабли из Project 6014 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and team %1 holds ships numbered above 25 (%2)</source>
        <translation>
            <numerusform>, а во флоте %1 — корабль с номером больше 25 (%2)</numerusform>
            <numerusform>, а во флоте %1 — корабли с номерами больше 25 (%2)</numerusform>
            <numerusform>, а во флоте %1 — корабли с номерами больше 25 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, which %1 cannot load: its teams folder would get empty slots instead. </source>
        <translation>
            <numerusform>; %1 не загружает такие корабли: вместо них во флоте окажется пустое место. </numerusform>
            <numerusform>; %1 не загружает такие корабли: вместо них во флоте окажутся пустые места. </numerusform>
            <numerusform>; %1 не загружает такие корабли: вместо них во флоте окажутся пустые места. </numerusform>
        </translation>
    </message>
    <message>
        <source>Start Project 6014 once, so that its folder exists, or untick autodetect and choose a folder.</source>
        <translation>Запустите Project 6014 один раз, чтобы появилась его папка, или снимите флажок автоматического выбора и выберите папку.</translation>
    </message>
    <message>
        <source>Untick autodetect and choose a folder.</source>
        <translation>Снимите флажок автоматического выбора и выберите папку.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; for %2</source>
        <extracomment>A line of the help window: a game&apos;s saving folder, then the game.</extracomment>
        <translation>«%1» для %2</translation>
    </message>
    <message>
        <source>Team %1 would be saved as %2, the file of team %3&apos;s name, and would replace team %3. Please give the teams different names.</source>
        <extracomment>%2 is the quoted file name; %1 and %3 are the two teams&apos; numbers.</extracomment>
        <translation>Флот %1 был бы сохранён как %2 — файл под названием флота %3 — и заменил бы флот %3. Дайте флотам разные названия.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds a line break, which no team name may hold.</source>
        <translation>В названии флота %1 есть перевод строки, а в названии флота его быть не может.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds a tab, which no team name may hold.</source>
        <translation>В названии флота %1 есть табуляция, а в названии флота её быть не может.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds an escape character, which no team name may hold.</source>
        <translation>В названии флота %1 есть символ Escape, а в названии флота его быть не может.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds the control character %2, which no team name may hold.</source>
        <extracomment>%2 is the character&apos;s code, e.g. U+0007.</extracomment>
        <translation>В названии флота %1 есть управляющий символ %2, а в названии флота его быть не может.</translation>
    </message>
    <message>
        <source>Team %1&apos;s name holds nothing but blanks. Please give the team a name.</source>
        <translation>Название флота %1 состоит только из пробелов. Дайте флоту название.</translation>
    </message>
    <message numerus="yes">
        <source>A preset&apos;s name has at most %1 characters.</source>
        <translation>
            <numerusform>Название набора — не более %1 символа.</numerusform>
            <numerusform>Название набора — не более %1 символов.</numerusform>
            <numerusform>Название набора — не более %1 символов.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no ships: it ends at a NUL byte in its first line: not a text ship list.</source>
        <translation>В «%1» нет кораблей: файл обрывается на байте NUL в первой строке, это не текстовый список кораблей.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no ships: it has a header line and no ship lines.</source>
        <translation>В «%1» нет кораблей: в файле есть строка заголовка, но нет строк кораблей.</translation>
    </message>
    <message>
        <source>No game folder found: the game lists only its own teams folder.</source>
        <translation>Папка игры не найдена: игра видит только свою папку флотов.</translation>
    </message>
    <message>
        <source>Start the game once, or untick autodetect and choose it.</source>
        <translation>Запустите игру один раз или выберите папку вручную.</translation>
    </message>
    <message>
        <source>The teams are saved in &quot;%1&quot;, where the game does not list them.</source>
        <translation>Флоты сохраняются в «%1», где игра их не видит.</translation>
    </message>
    <message>
        <source>Start the game once, or choose its teams folder with --folder.</source>
        <translation>Запустите игру один раз или укажите её папку флотов через --folder.</translation>
    </message>
    <message>
        <source>Start Project 6014 once, so that its folder exists, or choose a folder with --folder.</source>
        <translation>Запустите Project 6014 один раз, чтобы появилась его папка, или укажите папку через --folder.</translation>
    </message>
    <message>
        <source>Choose a folder with --folder.</source>
        <translation>Укажите папку через --folder.</translation>
    </message>
</context>
<context>
    <name>PlayerPanel</name>
    <message>
        <source>Player 1 ship filter</source>
        <translation>Фильтр кораблей игрока 1</translation>
    </message>
    <message>
        <source>Save Team 1</source>
        <translation>Сохр. флот 1</translation>
    </message>
    <message>
        <source>Player 2 ships filter</source>
        <translation>Фильтр кораблей игрока 2</translation>
    </message>
    <message>
        <source>Save Team 2</source>
        <translation>Сохр. флот 2</translation>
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
        <translation>Союз Свободных Звёзд</translation>
    </message>
    <message>
        <source>New Alliace of Free Stars</source>
        <translation>Новый Союз</translation>
    </message>
    <message>
        <source>Ur-Quan Hierarchy</source>
        <translation>Иерархия Ур-Квон</translation>
    </message>
    <message>
        <source>Neutral races</source>
        <translation>Нейтральные</translation>
    </message>
    <message>
        <source>Ship cost between</source>
        <translation>Стоимость корабля от</translation>
    </message>
    <message>
        <source>and</source>
        <extracomment>Between the two cost fields: &quot;Ship cost between [min] and [max]&quot;.</extracomment>
        <translation>до</translation>
    </message>
</context>
<context>
    <name>Preset</name>
    <message>
        <source>Arena</source>
        <translation>Арена</translation>
    </message>
    <message>
        <source>Two of each</source>
        <translation>По два каждого</translation>
    </message>
    <message>
        <source>No 30-point ships</source>
        <translation>Без кораблей за 30 очков</translation>
    </message>
    <message>
        <source>One 30-point ship</source>
        <translation>Один корабль за 30 очков</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Select Directory</source>
        <translation>Выбор папки</translation>
    </message>
</context>
<context>
    <name>RulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>Правила</translation>
    </message>
    <message>
        <source>&amp;Handicap:</source>
        <translation>&amp;Фора:</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Игрок %1</translation>
    </message>
    <message>
        <source>points to the budget</source>
        <extracomment>After the handicap&apos;s number: &quot;-10 points to the budget&quot;.</extracomment>
        <translation>очков к бюджету</translation>
    </message>
    <message>
        <source>&amp;Costly ships: at most</source>
        <extracomment>&quot;Costly ships: at most [1] ships of [30] points or more&quot;, over two rows.</extracomment>
        <translation>&amp;Дорогие корабли: не более</translation>
    </message>
    <message>
        <source>ships of</source>
        <translation>кораблей от</translation>
    </message>
    <message>
        <source>points or more</source>
        <translation>очков</translation>
    </message>
    <message>
        <source>Team &amp;size: at most</source>
        <extracomment>&quot;Team size: at most [10] ships&quot;.</extracomment>
        <translation>&amp;Размер флота: не более</translation>
    </message>
    <message>
        <source>ships</source>
        <translation>кораблей</translation>
    </message>
    <message>
        <source>&amp;Totals within</source>
        <extracomment>&quot;Totals within [5] points&quot;.</extracomment>
        <translation>&amp;Суммы в пределах</translation>
    </message>
    <message>
        <source>points</source>
        <translation>очков</translation>
    </message>
    <message>
        <source>&amp;Mirror teams: both players get the same team</source>
        <translation>&amp;Зеркальные флоты: оба игрока получают один и тот же флот</translation>
    </message>
    <message>
        <source>&amp;Equal totals</source>
        <translation>Р&amp;авные суммы</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Наборы правил</translation>
    </message>
    <message>
        <source>Choose a preset</source>
        <translation>Выберите набор</translation>
    </message>
    <message>
        <source>Name of your preset</source>
        <translation>Название вашего набора</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>A preset called &quot;%1&quot; is saved already. Replace it?</source>
        <translation>Набор «%1» уже сохранён. Заменить его?</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Удалить набор «%1»?</translation>
    </message>
</context>
<context>
    <name>SavingFolder</name>
    <message>
        <source>Can not autodetect. All will be saved in &quot;teams&quot; folder.</source>
        <translation>Не найдена. Всё сохраняется в папку «teams».</translation>
    </message>
    <message>
        <source>Can not autodetect. All will be saved in program folder.</source>
        <translation>Не найдена. Всё сохраняется в папку программы.</translation>
    </message>
    <message>
        <source>Can not autodetect. All will be saved in your data folder.</source>
        <translation>Не найдена. Всё сохраняется в вашу папку данных.</translation>
    </message>
    <message>
        <source>If program cannot save in default folder, run program as administrator, disable UAC and remove non-english characters from %APPDATA%.</source>
        <translation>Если программа не может сохранить в папку по умолчанию, запустите её от имени администратора, отключите UAC и уберите неанглийские символы из %APPDATA%.</translation>
    </message>
    <message>
        <source>If program cannot save in default folder, start the game once so that it makes its folder, and check that you may write in it.</source>
        <translation>Если программа не может сохранить в папку по умолчанию, запустите игру один раз, чтобы она создала свою папку, и проверьте, что у вас есть право записи в неё.</translation>
    </message>
</context>
<context>
    <name>ShipPainter</name>
    <message>
        <source>Cost: %1</source>
        <extracomment>The ship information&apos;s second line, under the ship&apos;s name.</extracomment>
        <translation>Стоимость: %1</translation>
    </message>
    <message>
        <source> (banned)</source>
        <translation> (запрещён)</translation>
    </message>
</context>
<context>
    <name>SpinEdit</name>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода/вывода</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Неверный дескриптор файла</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Не удалось выделить память</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Устройство или ресурс занято</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Недопустимая ссылка между устройствами</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Нет такого устройства</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Недопустимый аргумент</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Слишком много открытых файлов в системе</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Текстовый файл занят</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>Слишком много ссылок</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Превышена дисковая квота</translation>
    </message>
    <message>
        <source>Invalid or incomplete multibyte or wide character</source>
        <translation>Недопустимый или неполный многобайтный или широкий символ</translation>
    </message>
    <message>
        <source>The system cannot find the file specified</source>
        <translation>Не удаётся найти указанный файл</translation>
    </message>
    <message>
        <source>The system cannot find the path specified</source>
        <translation>Системе не удаётся найти указанный путь</translation>
    </message>
    <message>
        <source>The system cannot open the file</source>
        <translation>Системе не удаётся открыть файл</translation>
    </message>
    <message>
        <source>Access is denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>The media is write protected</source>
        <translation>Носитель защищён от записи</translation>
    </message>
    <message>
        <source>The process cannot access the file because it is being used by another process</source>
        <translation>Процесс не может получить доступ к файлу, так как этот файл занят другим процессом</translation>
    </message>
    <message>
        <source>The file exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Cannot create a file when that file already exists</source>
        <translation>Невозможно создать файл, так как он уже существует</translation>
    </message>
    <message>
        <source>The filename, directory name, or volume label syntax is incorrect</source>
        <translation>Синтаксическая ошибка в имени файла, имени папки или метке тома</translation>
    </message>
    <message>
        <source>The filename or extension is too long</source>
        <translation>Имя файла или его расширение имеет слишком большую длину</translation>
    </message>
    <message>
        <source>The directory name is invalid</source>
        <translation>Неверно задано имя папки</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>A failure that the system has no words for, by its number.</extracomment>
        <translation>Системная ошибка %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Load original ships</source>
        <translation>Исходные корабли</translation>
    </message>
    <message>
        <source>Load translated ships</source>
        <translation>Корабли (перевод)</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>The saving folder&apos;s label once the player chose a folder by hand.</extracomment>
        <translation>Своя папка</translation>
    </message>
    <message>
        <source>Max points is now %1 and Max duplicate ships %2. </source>
        <extracomment>The two field names are the captions &quot;Max points&quot; and &quot;Max duplicate ships&quot;; a sentence on why the ban was refused follows.</extracomment>
        <translation>«Макс. очков» теперь %1, «Макс. повторов» — %2. </translation>
    </message>
    <message>
        <source>Draw another ship here</source>
        <translation>Выбрать сюда другой корабль</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A disabled context-menu item: the item&apos;s text, then in brackets why no ship can be drawn, e.g. &quot;no other ship fits the budget&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Budget: %1</source>
        <extracomment>A player&apos;s budget under a handicap, in points.</extracomment>
        <translation>Бюджет: %1</translation>
    </message>
    <message>
        <source>Velkoran %1
Draws random, fair Super Melee teams for two players and saves each team as the file the game loads.</source>
        <extracomment>%1 is the program&apos;s version, e.g. 1.0.2.</extracomment>
        <translation>Velkoran %1
Составляет случайные честные флоты Super Melee для двух игроков и сохраняет каждый флот в файл, который загружает игра.</translation>
    </message>
    <message>
        <source>&amp;Open teams folder</source>
        <translation>&amp;Открыть папку флотов</translation>
    </message>
    <message>
        <source>Team %1 saved as %2 in %3.</source>
        <extracomment>%2 is the quoted file name, %3 the quoted folder.</extracomment>
        <translation>Флот %1 сохранён как %2 в %3.</translation>
    </message>
    <message>
        <source>Team 1 saved as %1 and team 2 as %2 in %3.</source>
        <translation>Флот 1 сохранён как %1, флот 2 — как %2 в %3.</translation>
    </message>
    <message>
        <source>Cannot open the teams folder</source>
        <translation>Не удаётся открыть папку флотов</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be shown in a file manager.</source>
        <translation>Не удалось показать «%1» в файловом менеджере.</translation>
    </message>
    <message>
        <source>Load &amp;original ships</source>
        <translation>Загрузить &amp;исходные корабли</translation>
    </message>
    <message>
        <source>Load &amp;translated ships</source>
        <translation>Загрузить &amp;переведённые корабли</translation>
    </message>
    <message>
        <source>Load ships from file</source>
        <translation>Корабли из файла</translation>
    </message>
    <message>
        <source>Autodetect teams saving folder:</source>
        <translation>Папка флотов автоматически:</translation>
    </message>
    <message>
        <source>Generate Random</source>
        <translation>Случайный выбор</translation>
    </message>
    <message>
        <source>Save both teams</source>
        <translation>Сохранить оба</translation>
    </message>
    <message>
        <source>Max points</source>
        <translation>Макс. очков</translation>
    </message>
    <message>
        <source>Max duplicate ships</source>
        <translation>Макс. повторов</translation>
    </message>
    <message>
        <source>&amp;Ships</source>
        <translation>&amp;Корабли</translation>
    </message>
    <message>
        <source>Load ships from &amp;file...</source>
        <translation>Загрузить корабли из &amp;файла...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Teams</source>
        <translation>&amp;Флоты</translation>
    </message>
    <message>
        <source>&amp;Generate Random</source>
        <translation>&amp;Случайный выбор</translation>
    </message>
    <message>
        <source>Save Team &amp;1</source>
        <translation>Сохранить флот &amp;1</translation>
    </message>
    <message>
        <source>Save Team &amp;2</source>
        <translation>Сохранить флот &amp;2</translation>
    </message>
    <message>
        <source>&amp;Save both teams</source>
        <translation>Сохранить &amp;оба флота</translation>
    </message>
    <message>
        <source>Spend the &amp;whole budget</source>
        <translation>Тратить &amp;весь бюджет</translation>
    </message>
    <message>
        <source>&amp;Equal totals</source>
        <translation>Р&amp;авные суммы</translation>
    </message>
    <message>
        <source>&amp;Arena rules</source>
        <translation>Правила &amp;арены</translation>
    </message>
    <message>
        <source>&amp;Rules...</source>
        <translation>П&amp;равила...</translation>
    </message>
    <message>
        <source>Rule &amp;presets</source>
        <translation>&amp;Наборы правил</translation>
    </message>
    <message>
        <source>&amp;Bans</source>
        <translation>&amp;Запреты</translation>
    </message>
    <message>
        <source>Player &amp;%1</source>
        <translation>Игрок &amp;%1</translation>
    </message>
    <message>
        <source>A&amp;llow all ships</source>
        <translation>Разрешить &amp;все корабли</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About Velkoran</source>
        <translation>&amp;О программе Velkoran</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>&amp;Язык системы</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Язык сменится при следующем запуске.</translation>
    </message>
    <message>
        <source>Allow %1</source>
        <translation>Разрешить: %1</translation>
    </message>
    <message>
        <source>Ban %1</source>
        <translation>Запретить: %1</translation>
    </message>
    <message>
        <source>Allow for both players</source>
        <translation>Разрешить обоим игрокам</translation>
    </message>
    <message>
        <source>Ban for both players</source>
        <translation>Запретить обоим игрокам</translation>
    </message>
    <message>
        <source>Allow all ships</source>
        <translation>Разрешить все корабли</translation>
    </message>
    <message>
        <source>No ships loaded</source>
        <translation>Корабли не загружены</translation>
    </message>
    <message>
        <source>&amp;Allow all ships</source>
        <translation>&amp;Разрешить все корабли</translation>
    </message>
    <message>
        <source>&amp;Copy match code</source>
        <translation>&amp;Копировать код матча</translation>
    </message>
    <message>
        <source>Copy teams as te&amp;xt</source>
        <translation>Копировать флоты &amp;текстом</translation>
    </message>
    <message>
        <source>E&amp;nter match code...</source>
        <translation>Ввести код &amp;матча...</translation>
    </message>
    <message>
        <source>Match code copied: the other player enters it in Teams &gt; Enter match code...</source>
        <translation>Код матча скопирован: другой игрок вводит его через Флоты &gt; Ввести код матча...</translation>
    </message>
    <message>
        <source>The teams, the rules and the match code were copied as text.</source>
        <translation>Флоты, правила и код матча скопированы текстом.</translation>
    </message>
    <message>
        <source>Match code entered: both teams are on screen. Each player saves their own team.</source>
        <translation>Код матча введён: оба флота на экране. Каждый игрок сохраняет свой флот.</translation>
    </message>
    <message>
        <source>Team %1 saved as %2 in %3; it replaced the earlier file.</source>
        <extracomment>%2 is the quoted file name, %3 the quoted folder.</extracomment>
        <translation>Флот %1 сохранён как %2 в %3; прежний файл заменён.</translation>
    </message>
    <message>
        <source>Both replaced earlier files.</source>
        <translation>Оба файла заменили прежние.</translation>
    </message>
    <message>
        <source>Team %1&apos;s file replaced an earlier one.</source>
        <extracomment>%1 is the number of the team whose file replaced an earlier one.</extracomment>
        <translation>Файл флота %1 заменил прежний.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Supported games:</source>
        <translation>Поддерживаемые игры:</translation>
    </message>
    <message>
        <source>Ur-Quan Masters (+localized versions)</source>
        <translation>Ur-Quan Masters (+локализованные версии)</translation>
    </message>
    <message>
        <source>Ur-Quan Masters HD (+localized versions)</source>
        <translation>Ur-Quan Masters HD (+локализованные версии)</translation>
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
        <translation>Списки кораблей игр хранятся в формате CSV.</translation>
    </message>
    <message>
        <source>If you use localized version of the &quot;Ur-Quan Masters [HD]&quot;, then you must load file with localized ship names. In this case, sort order of ships in the file should be the same as the sort order of ships in &quot;UQM\ Super Melee \ Choose Ship To Team&quot; window. Otherwise, your team in the game will be not the same as generated.</source>
        <translation>Если вы играете в локализованную версию «Ur-Quan Masters [HD]», загрузите файл с переведёнными названиями кораблей. Корабли в нём должны идти в том же порядке, что и в окне «UQM\ Super Melee \ Выбор корабля для флота». Иначе флот в игре не совпадёт с составленным.</translation>
    </message>
    <message>
        <source>Autodetected saving folders are:</source>
        <translation>Автоматически находимые папки сохранения:</translation>
    </message>
    <message>
        <source>For choose Custom folder uncheck &quot;Autodetect&quot;.</source>
        <translation>Чтобы выбрать свою папку, снимите флажок «автоматически».</translation>
    </message>
</context>
</TS>
