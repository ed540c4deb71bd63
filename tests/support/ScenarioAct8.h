// Act 8 as a player plays it, for the walkthrough builder: the rags' scene
// and the partner's first talk, the bucket, the rags and the soap put
// together in the bag, the rag and the stick on their spots, the keyword
// that opens scene 2, scene 2's two conversations and its close, the way
// back over 82022; the partner after act 7 with the Prayer Mat and its last
// keyword; and the closing chain when the act is the last of the three.
// Every conversation line is cut short with Escape.
#pragma once

#include <cstdint>
#include <initializer_list>

class Scenario;

// Each line of a conversation cut short, in turn; the chain goes on the
// same way.
void Act8Through(Scenario& s, std::initializer_list<std::int32_t> lines);

// From close-up 81006 as start point (4, 6) leaves it (84001 playing): the
// rags' scene to node 8080104, the partner's first talk at node 8080103
// (84011-84016), the rag taken there, the bucket and the soap at node
// 8080102, the bucket filled at 82010 and the wet soaped rag made in the
// bag; back at node 8080103 the rag on 82005 (84020) and the Normal stick
// on 82004 (84024-84027), to the partner's keyword close-up 81055.
void Act8RagsAndStick(Scenario& s);
// On close-up 81055 at stage 1: keyword 84034 of box 8000 and its chain to
// 84037, which opens scene 2 at node 8080204.
void Act8IntoSceneTwo(Scenario& s);
// From node 8080204: 82021's conversation at node 8080203 (84042, 84043),
// then 82135's close-up 81058 and keyword 84053 of box 6160 (84053-84056),
// whose end starts timer 1; its 8 s and timer 2's 1 s (the ticks carried
// out in-process, the replay waits for them) play 84044, cut too, back on
// node 8080204.
void Act8SceneTwo(Scenario& s);
// From node 8080204 through node 8080202 to node 8080201, whose hot spot
// 82022 is clicked.
void Act8WayBack(Scenario& s);
// From node 8080103: to node 8080104 and its way out 82133 to the tour map.
void Act8ToTheTourMap(Scenario& s);
// From node 8080104 as start point (5, 9) leaves it with 99803 = 3
// (84058 playing): 84058 cut, to node 8080103 and the partner at stage 2
// (84059, 84060), the Prayer Mat given on close-up 81055 (84061-84064),
// keyword 84075 of box 6150 and its chain to 84078, back on node 8080103.
void Act8PartnerAndPrayerMat(Scenario& s);
// On close-up 81022 as 82022 opens the closing chain (89000 playing): its
// lines to close-up 81056, keywords 89007 and 89011 of box 8170, then
// 89015 of box 8171 to 89018, which shows the fruit (close-up 81060) and
// starts timer 0.
void Act8ClosingChain(Scenario& s);
