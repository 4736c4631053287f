// Everything the driver offers, for a program that runs the exercise in-process.
#pragma once
#include "boxes.h"
#include "client_shot.h"
#include "event_loop.h"
#include "exercise_steps.h"
#include "files.h"
#include "input.h"
#include "program.h"
#include "reach.h"
#include "step_failure.h"
