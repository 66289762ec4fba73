#pragma once
// The two branch queues of Ravezu (the Wumbelins' and their dururs', slot for
// slot) shift together, one slot per chase, and a pair is kicked off when it
// reaches the last slot; so a queue of k slots holds at most k - 1 pairs. That
// works only if both queues have the same number of slots and at least two at
// every level (level 1 takes slotsToRemove off each). CheckBranchQueues makes a
// scene fit: the longer queue loses its extra last slots, a queue of one slot
// gets a second on the same spot, and level 1 takes off no more than leaves two;
// each repair is named in an error. It returns the slots level 1 may take off.
namespace wbn {

class DestinationGroup;

int CheckBranchQueues(DestinationGroup& wumbelins, DestinationGroup& ravezu, int slotsToRemove);

}  // namespace wbn
